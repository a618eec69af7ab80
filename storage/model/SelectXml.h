#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// Pieces of the select bodies, whose lines each end with one line feed.

// "<name>", the text in standard Base64, "</name>" and a line feed.
std::string Base64XmlLine(const char* name, const std::string& text);
const char* BoolText(bool value);

} // namespace YSS
} // namespace QuendalCloud
