#pragma once

#include <atomic>
#include <functional>

#include "storage/foundation/DefaultRetryStrategy.h"
#include "storage/foundation/RetryStrategy.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// The default retry decisions with a short, fixed delay, so that tests of the
// retry loop stay fast. Counts its calls and can announce each wait.
class ShortRetryStrategy : public RetryStrategy
{
public:
    explicit ShortRetryStrategy(int delayMs = 1, std::function<void()> onWait = nullptr)
        : mDelayMs(delayMs), mOnWait(std::move(onWait))
    {
    }

    bool isRetryable(const RequestError& error, int retriesMade) const override
    {
        ++mDecisions;
        return mDefault.isRetryable(error, retriesMade);
    }

    int retryDelayMs(const RequestError&, int) const override
    {
        if (mOnWait) {
            mOnWait();
        }
        return mDelayMs;
    }

    int Decisions() const { return mDecisions.load(); }

private:
    const DefaultRetryStrategy mDefault;
    const int mDelayMs;
    const std::function<void()> mOnWait;
    mutable std::atomic<int> mDecisions{0};
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
