#pragma once

#include <map>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Never throws: text that is not a JSON object gives an empty map, and members
// whose value is not a string are skipped.
std::map<std::string, std::string> JsonStringToMap(const std::string& text);
// Compact JSON object in key order; an empty map gives "".
std::string MapToJsonString(const std::map<std::string, std::string>& map);

} // namespace YSS
} // namespace QuendalCloud
