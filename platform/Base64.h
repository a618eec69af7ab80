#pragma once

#include <string>

namespace base {

// Strict standard Base64 (RFC 4648 alphabet, "=" padding to a multiple of four,
// no whitespace). On failure the output is emptied and false returned.
bool Base64Decode(const std::string& input, std::string* output);

} // namespace base
