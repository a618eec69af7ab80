#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// Wide strings hold one code point per element (UTF-32); a UTF-16 surrogate pair
// is accepted as well. Anything that is not a valid code point or UTF-8 sequence
// becomes U+FFFD, so the conversions never fail.
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);

} // namespace YSS
} // namespace QuendalCloud
