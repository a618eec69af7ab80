#pragma once

#include <utility>

namespace QuendalCloud {
namespace YSS {

// Either a result or an error. Both members are always present: a success
// carries a default error, a failure a default result, and the flag says which
// of the two counts.
template <typename E, typename R>
class Outcome
{
public:
    // A failure with a default error.
    Outcome() = default;
    Outcome(const R& result) : mSuccess(true), mResult(result) {}
    Outcome(R&& result) : mSuccess(true), mResult(std::move(result)) {}
    Outcome(const E& error) : mError(error) {}
    Outcome(E&& error) : mError(std::move(error)) {}

    bool isSuccess() const { return mSuccess; }

    const E& error() const { return mError; }
    E& error() { return mError; }
    const R& result() const { return mResult; }
    R& result() { return mResult; }

private:
    bool mSuccess = false;
    E mError{};
    R mResult{};
};

} // namespace YSS
} // namespace QuendalCloud
