/*
 * Pure checks for live-channel settings: which status can be set, and whether a recording span is
 * in range.
 */
#include "storage/model/LiveChannelChecks.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// 86400 seconds.
constexpr std::uint64_t kSecondsPerDay = 24 * 60 * 60;

} // namespace

bool IsSettableLiveChannelStatus(LiveChannelStatus status)
{
    return status == LiveChannelStatus::Enabled || status == LiveChannelStatus::Disabled;
}

bool IsValidVodTimeSpan(std::uint64_t startTime, std::uint64_t endTime)
{
    // Testing the order first keeps the unsigned subtraction from wrapping. For example, start 100
    // and end 86499 give 86399, which passes; end 86500 gives 86400, which fails.
    return endTime > startTime && endTime - startTime < kSecondsPerDay;
}

} // namespace YSS
} // namespace QuendalCloud
