#include "storage/foundation/DefaultRetryStrategy.h"

#include <climits>
#include <cstdint>

using QuendalCloud::YSS::RequestError;

namespace {

bool IsRetryableTransportStatus(int status)
{
    // 200000 plus: could not connect, partial file, write error, timed out,
    // nothing received, send error, receive error.
    static const int kStatuses[] = {200007, 200018, 200023, 200028, 200052, 200055, 200056};
    for (int retryable : kStatuses) {
        if (status == retryable) {
            return true;
        }
    }
    return false;
}

} // namespace

DefaultRetryStrategy::DefaultRetryStrategy(int scaleFactor, int maxRetries)
    : mScaleFactor(scaleFactor), mMaxRetries(maxRetries)
{
}

bool DefaultRetryStrategy::isRetryable(const RequestError& error, int retriesMade) const
{
    if (retriesMade >= mMaxRetries) {
        return false;
    }
    const int status = error.status();
    if (status == 403 && error.message().find("RequestTimeTooSkewed") != std::string::npos) {
        return true;
    }
    if (status >= 500 && status <= 598) {
        return true;
    }
    return IsRetryableTransportStatus(status);
}

int DefaultRetryStrategy::retryDelayMs(const RequestError& /*error*/, int retriesMade) const
{
    // Multiplying in 64 bits and clamping keeps a large retry count from
    // shifting the delay into overflow (or a negative shift).
    const int shift = retriesMade < 0 ? 0 : retriesMade;
    if (mScaleFactor == 0) {
        return 0;
    }
    if (shift >= 31) {
        return mScaleFactor > 0 ? INT_MAX : INT_MIN;
    }
    const std::int64_t delay = static_cast<std::int64_t>(mScaleFactor) * (std::int64_t(1) << shift);
    if (delay > INT_MAX) {
        return INT_MAX;
    }
    if (delay < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(delay);
}
