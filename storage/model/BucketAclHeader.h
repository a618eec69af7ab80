#pragma once

#include "storage/foundation/EnumNames.h"
#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

// "x-yss-acl" for private, public-read and public-read-write; nothing for "default".
HeaderMap BucketAclHeader(AclType acl);

} // namespace YSS
} // namespace QuendalCloud
