#pragma once

#include <string>

namespace base {

// Wide text (one code point per element; a UTF-16 surrogate pair is accepted
// too) to UTF-8. Invalid code points become U+FFFD.
std::string SysWideToUTF8(const std::wstring& wide);

} // namespace base
