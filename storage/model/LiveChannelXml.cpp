/*
 * Readers of live-channel XML that fill an out value only when the wanted child element exists.
 */
#include "storage/model/LiveChannelXml.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

void ReadUrlOf(const tinyxml2::XMLElement& parent, const char* container, std::string& out)
{
    // A missing container skips the read, so `out` keeps whatever value it had before.
    if (const tinyxml2::XMLElement* urls = parent.FirstChildElement(container)) {
        ReadChildText(*urls, "Url", out);
    }
}

void ReadChildStatus(const tinyxml2::XMLElement& parent, LiveChannelStatus& out)
{
    ReadChildEnum(parent, "Status", LiveChannelStatusFromString, out);
}

} // namespace YSS
} // namespace QuendalCloud
