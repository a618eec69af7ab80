/*
 * Turns a bucket ACL into its request header; any other AclType value yields an empty map.
 */
#include "storage/model/BucketAclHeader.h"

namespace QuendalCloud {
namespace YSS {

HeaderMap BucketAclHeader(AclType acl)
{
    HeaderMap headers;
    if (acl == AclType::Private || acl == AclType::PublicRead || acl == AclType::PublicReadWrite) {
        headers["x-yss-acl"] = AclToString(acl);
    }
    return headers;
}

} // namespace YSS
} // namespace QuendalCloud
