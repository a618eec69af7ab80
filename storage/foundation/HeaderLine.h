#pragma once

#include <cstddef>
#include <string>

namespace QuendalCloud {
namespace YSS {

// One line of a response's head as libcurl hands it over, CR LF included.

// "Name:" optional blanks or tabs, the value, optional blanks and the line end.
// A status line is no header, even when its reason phrase holds a colon.
bool ParseHeaderLine(const char* line, std::size_t length, std::string& name, std::string& value);
// A status line: "HTTP/" and the rest.
bool IsStatusLine(const char* line, std::size_t length);
// The empty line that ends the head.
bool IsEndOfHeaders(const char* line, std::size_t length);

} // namespace YSS
} // namespace QuendalCloud
