#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Decimal conversions of wire texts, as the C run-time reads them: leading blanks
// are skipped, reading stops at the first character that does not fit, and text
// without digits gives 0. They never fail: out-of-range values saturate.
std::int32_t TextToInt32(const std::string& text);
std::int64_t TextToInt64(const std::string& text);
std::uint32_t TextToUint32(const std::string& text);
std::uint64_t TextToUint64(const std::string& text);

// Read as TextToInt32 reads, but false (and `out` unchanged) for text without
// digits or beyond the 32-bit range, where a checked conversion would fail.
bool ParseLeadingInt32(const std::string& text, std::int32_t& out);

} // namespace YSS
} // namespace QuendalCloud
