#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// Pieces of the select bodies, whose lines each end with one line feed.

// "<name>" text "</name>\n"; the text goes as given.
std::string XmlLine(const char* name, const std::string& text);
// The same with the text in standard Base64.
std::string Base64XmlLine(const char* name, const std::string& text);
const char* BoolText(bool value);

} // namespace YSS
} // namespace QuendalCloud
