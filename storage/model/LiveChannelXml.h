#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// The first "Url" of the first container element of that name; unchanged without one.
void ReadUrlOf(const tinyxml2::XMLElement& parent, const char* container, std::string& out);
// "Status" through LiveChannelStatusFromString; unchanged without it.
void ReadChildStatus(const tinyxml2::XMLElement& parent, LiveChannelStatus& out);

} // namespace YSS
} // namespace QuendalCloud
