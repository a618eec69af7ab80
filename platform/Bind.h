#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Callback.h"

namespace base {

namespace internal {

// A function (or member function, or functor) with copies of all its arguments.
template <typename R, typename Functor, typename... Bound>
class BindState final : public InvokableBindState<R>
{
public:
    template <typename F, typename... B>
    explicit BindState(F&& functor, B&&... bound)
        : mFunctor(std::forward<F>(functor)), mBound(std::forward<B>(bound)...)
    {
    }

    R Invoke() override
    {
        return std::apply([this](auto&... bound) -> R { return std::invoke(mFunctor, bound...); },
                          mBound);
    }

private:
    Functor mFunctor;
    std::tuple<Bound...> mBound;
};

} // namespace internal

// Binds every argument now (copied into a shared, reference-counted state);
// a member function takes its object pointer as the first argument.
template <typename Functor, typename... Bound>
auto Bind(Functor&& functor, Bound&&... bound)
{
    using FunctorType = std::decay_t<Functor>;
    using R = std::invoke_result_t<FunctorType&, std::decay_t<Bound>&...>;
    using State = internal::BindState<R, FunctorType, std::decay_t<Bound>...>;
    return Callback<R()>(new State(std::forward<Functor>(functor), std::forward<Bound>(bound)...));
}

} // namespace base
