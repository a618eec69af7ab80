/*
 * Sets a bucket's ACL through a header, not a body. The subresource base supplies the "acl"
 * target, and ExtraHeaders adds the header that BucketAclHeader builds from the chosen type.
 */
#include "storage/model/SetBucketAclRequest.h"

#include "storage/model/BucketAclHeader.h"

namespace QuendalCloud {
namespace YSS {

SetBucketAclRequest::SetBucketAclRequest(const std::string& bucket, AclType acl)
    : BucketSubresourceRequest(bucket, "acl"), mAcl(acl)
{
}

SetBucketAclRequest::~SetBucketAclRequest() = default;

HeaderMap SetBucketAclRequest::ExtraHeaders() const
{
    return BucketAclHeader(mAcl);
}

} // namespace YSS
} // namespace QuendalCloud
