/*
 * Turns decimal wire texts into fixed-width integers through strtoll and strtoull; the 32-bit
 * forms narrow the 64-bit results by clamping.
 */
#include "storage/model/NumberText.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace QuendalCloud {
namespace YSS {

std::int32_t TextToInt32(const std::string& text)
{
    // atoi has no defined result out of range; clamp instead.
    const std::int64_t value = TextToInt64(text);
    // Example: "3000000000" reads as 3000000000 and clamps to 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t TextToInt64(const std::string& text)
{
    return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

std::uint32_t TextToUint32(const std::string& text)
{
    // strtoul is 64-bit here; saturate as a 32-bit strtoul would.
    const std::uint64_t value = TextToUint64(text);
    // strtoull accepts a leading minus and negates the result, so "-1" reads as the 64-bit maximum
    // and saturates to 4294967295.
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

std::uint64_t TextToUint64(const std::string& text)
{
    return static_cast<std::uint64_t>(std::strtoull(text.c_str(), nullptr, 10));
}

bool ParseLeadingInt32(const std::string& text, std::int32_t& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // errno is cleared first because strtoll sets it only on overflow and never resets it to zero.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // end == begin means no digits were read. Trailing text after the digits is accepted, so
    // "12px" gives 12.
    if (end == begin || errno == ERANGE || value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
