#pragma once

#include "storage/foundation/EnumNames.h"
#include "storage/model/Owner.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// Replaces the owner as a whole with "Owner"/"ID" and "Owner"/"DisplayName";
// empty texts when "Owner" is absent.
void ReadOwner(const tinyxml2::XMLElement& parent, Owner& owner);

// The text of the first "Grant" under "AccessControlList" through AclFromString;
// `acl` keeps its value without one.
void ReadGrantAcl(const tinyxml2::XMLElement& parent, AclType& acl);

} // namespace YSS
} // namespace QuendalCloud
