#pragma once

namespace QuendalCloud {
namespace YSS {

// Supplied by the embedding code. The transport polls rate() while a transfer
// runs, so the limit may change at any time; it is called from the sending
// threads and must be safe for that.
class TransferRateLimiter
{
public:
    virtual ~TransferRateLimiter() = default;
    virtual void setRate(int kilobytesPerSecond) = 0;
    // Kilobytes per second; 0 means no limit.
    virtual int rate() const = 0;
};

} // namespace YSS
} // namespace QuendalCloud
