#pragma once

#include "storage/foundation/RetryStrategy.h"

// Deliberately outside the library namespace.
class DefaultRetryStrategy : public QuendalCloud::YSS::RetryStrategy
{
public:
    explicit DefaultRetryStrategy(int scaleFactor = 300, int maxRetries = 3);

    // Server errors 500..598, a 403 for a skewed clock and the transient
    // transport failures are retried, up to maxRetries times.
    bool isRetryable(const QuendalCloud::YSS::RequestError& error, int retriesMade) const override;
    // scaleFactor doubled for every retry made, saturating at the int range.
    int retryDelayMs(const QuendalCloud::YSS::RequestError& error, int retriesMade) const override;

    int scaleFactor() const { return mScaleFactor; }
    int maxRetries() const { return mMaxRetries; }

private:
    const int mScaleFactor;
    const int mMaxRetries;
};
