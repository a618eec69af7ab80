/*
 * Reads the ACL parts of an XML answer: the owner block and the first grant of the access control
 * list. Both are looked up under a parent element the caller has already found.
 */
#include "storage/model/AclReading.h"

#include <string>

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

void ReadOwner(const tinyxml2::XMLElement& parent, Owner& owner)
{
    // Reset first, so a reply that lacks ID or DisplayName never keeps values from an earlier
    // read.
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
    if (const tinyxml2::XMLElement* list = parent.FirstChildElement("AccessControlList")) {
        ReadChildEnum(*list, "Grant", AclFromString, acl);
    }
}

} // namespace YSS
} // namespace QuendalCloud
