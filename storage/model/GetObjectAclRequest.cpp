/*
 * Builds an object ACL request by passing "acl" to the object sub-resource base.
 */
#include "storage/model/GetObjectAclRequest.h"

namespace QuendalCloud {
namespace YSS {

GetObjectAclRequest::GetObjectAclRequest(const std::string& bucket, const std::string& key)
    : ObjectSubresourceRequest(bucket, key, "acl")
{
}

GetObjectAclRequest::~GetObjectAclRequest() = default;

} // namespace YSS
} // namespace QuendalCloud
