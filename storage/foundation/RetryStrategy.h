#pragma once

#include "storage/foundation/RequestError.h"

namespace QuendalCloud {
namespace YSS {

// Decides, after a failed attempt, whether the storage client tries again and
// how long it waits first. Shared by every thread of a client.
class RetryStrategy
{
public:
    virtual ~RetryStrategy() = default;
    virtual bool isRetryable(const RequestError& error, int retriesMade) const = 0;
    virtual int retryDelayMs(const RequestError& error, int retriesMade) const = 0;
};

} // namespace YSS
} // namespace QuendalCloud
