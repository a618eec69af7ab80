/*
 * Changes an object's ACL without a body. The ACL name goes in the x-yss-object-acl header, added
 * on top of the headers the object base class supplies.
 */
#include "storage/model/SetObjectAclRequest.h"

namespace QuendalCloud {
namespace YSS {

SetObjectAclRequest::SetObjectAclRequest(const std::string& bucket, const std::string& key, AclType acl)
    : ObjectSubresourceRequest(bucket, key, "acl"), mAcl(acl)
{
}

SetObjectAclRequest::~SetObjectAclRequest() = default;

HeaderMap SetObjectAclRequest::ExtraHeaders() const
{
    HeaderMap headers = ObjectSubresourceRequest::ExtraHeaders();
    headers["x-yss-object-acl"] = AclToString(mAcl);
    return headers;
}

} // namespace YSS
} // namespace QuendalCloud
