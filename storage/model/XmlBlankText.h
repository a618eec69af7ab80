#pragma once

#include <string>

#include <tinyxml2.h>

namespace QuendalCloud {
namespace YSS {

// tinyxml2 (9.x) drops a text made only of blanks, whatever its whitespace mode, so
// a key of three spaces or a tag value "\n" would read as absent. Such a text (a start
// tag, blanks, an end tag) is handed to it as character references instead, with line
// ends normalised as XML reads them; everything else passes unchanged.
std::string WithBlankTextsAsReferences(const std::string& xml);

// Parses xml into document, keeping its blank texts.
tinyxml2::XMLError ParseKeepingBlankTexts(tinyxml2::XMLDocument& document, const std::string& xml);

} // namespace YSS
} // namespace QuendalCloud
