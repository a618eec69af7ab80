#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "storage/foundation/DefaultRetryStrategy.h"
#include "storage/foundation/RetryStrategy.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// The default retry decisions with a short, fixed delay, so that tests of the
// retry loop stay fast. Keeps the retry counts it was asked with and can
// announce each wait.
class ShortRetryStrategy : public RetryStrategy
{
public:
    explicit ShortRetryStrategy(int delayMs = 1, std::function<void()> onWait = nullptr)
        : mDelayMs(delayMs), mOnWait(std::move(onWait))
    {
    }

    bool isRetryable(const RequestError& error, int retriesMade) const override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mDecided.push_back(retriesMade);
        }
        return mDefault.isRetryable(error, retriesMade);
    }

    int retryDelayMs(const RequestError&, int retriesMade) const override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mDelayed.push_back(retriesMade);
        }
        if (mOnWait) {
            mOnWait();
        }
        return mDelayMs;
    }

    int Decisions() const { return static_cast<int>(Decided().size()); }

    std::vector<int> Decided() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mDecided;
    }

    std::vector<int> Delayed() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mDelayed;
    }

private:
    const DefaultRetryStrategy mDefault;
    const int mDelayMs;
    const std::function<void()> mOnWait;
    mutable std::mutex mMutex;
    mutable std::vector<int> mDecided;
    mutable std::vector<int> mDelayed;
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
