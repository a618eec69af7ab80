#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Replaces a bucket's ACL. Sent with PUT on "acl".
class SetBucketAclRequest : public BucketSubresourceRequest
{
public:
    SetBucketAclRequest(const std::string& bucket, AclType acl);
    ~SetBucketAclRequest() override;

    void SetAcl(AclType acl) { mAcl = acl; }
    AclType Acl() const { return mAcl; }

    HeaderMap ExtraHeaders() const override;

private:
    AclType mAcl;
};

} // namespace YSS
} // namespace QuendalCloud
