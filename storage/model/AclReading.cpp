#include "storage/model/AclReading.h"

#include <string>

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

void ReadOwner(const tinyxml2::XMLElement& parent, Owner& owner)
{
    owner = Owner();
    const tinyxml2::XMLElement* node = parent.FirstChildElement("Owner");
    if (node == nullptr) {
        return;
    }
    std::string text;
    if (ReadChildText(*node, "ID", text)) {
        owner.SetId(text);
    }
    if (ReadChildText(*node, "DisplayName", text)) {
        owner.SetDisplayName(text);
    }
}

void ReadGrantAcl(const tinyxml2::XMLElement& parent, AclType& acl)
{
    const tinyxml2::XMLElement* list = parent.FirstChildElement("AccessControlList");
    std::string text;
    if (list != nullptr && ReadChildText(*list, "Grant", text)) {
        acl = AclFromString(text.c_str());
    }
}

} // namespace YSS
} // namespace QuendalCloud
