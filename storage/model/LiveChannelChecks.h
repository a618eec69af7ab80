#pragma once

#include <cstdint>

#include "storage/foundation/EnumNames.h"

namespace QuendalCloud {
namespace YSS {

// A channel can be switched only to enabled or disabled.
bool IsSettableLiveChannelStatus(LiveChannelStatus status);
// A recording span: the end after the start, less than a day apart.
bool IsValidVodTimeSpan(std::uint64_t startTime, std::uint64_t endTime);

} // namespace YSS
} // namespace QuendalCloud
