#pragma once

#include <utility>

#include "platform/BindStateBase.h"
#include "platform/CallbackBase.h"

namespace base {

namespace internal {

// A bind state that can be run with the callback's own arguments.
template <typename R, typename... Args>
class InvokableBindState : public BindStateBase
{
public:
    virtual R Invoke(Args... args) = 0;
};

} // namespace internal

template <typename Signature>
class Callback;

// A copyable, reference-counted callable; Run on a null callback is not allowed.
template <typename R, typename... Args>
class Callback<R(Args...)> : public internal::CallbackBase
{
public:
    using StateType = internal::InvokableBindState<R, Args...>;

    Callback() : CallbackBase(nullptr) {}
    explicit Callback(StateType* state) : CallbackBase(state) {}

    R Run(Args... args) const
    {
        return static_cast<StateType*>(GetBindState())->Invoke(std::forward<Args>(args)...);
    }
};

using Closure = Callback<void()>;

} // namespace base
