/*
 * Turns each wide element into a code point. A high surrogate followed by a low one is joined into
 * a single point, and lone surrogates and values above 0x10FFFF become U+FFFD. Each point is then
 * written as one to four UTF-8 bytes.
 */
#include "platform/SysStrings.h"

#include <cstdint>

namespace base {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::uint32_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::string SysWideToUTF8(const std::wstring& wide)
{
    std::string out;
    // Reserves one byte per element, exact for ASCII; longer output just grows.
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(wide[i]);
        if (IsHighSurrogate(c) && i + 1 < wide.size() &&
            IsLowSurrogate(static_cast<std::uint32_t>(wide[i + 1]))) {
            const std::uint32_t low = static_cast<std::uint32_t>(wide[++i]);
            // Example: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which
            // AppendUtf8 writes as the four bytes F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) {
            c = kReplacement;
        }
        AppendUtf8(c, out);
    }
    return out;
}

} // namespace base
