#pragma once

#include <cstdint>

namespace QuendalCloud {
namespace YSS {

// An object range: start at least 0, end -1 (to the end of the object) or at least start.
inline bool IsValidByteRange(std::int64_t start, std::int64_t end)
{
    return start >= 0 && (end == -1 || end >= start);
}

} // namespace YSS
} // namespace QuendalCloud
