#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// Creates a bucket with a storage class and, unless "default", an ACL. Sent with PUT.
class CreateBucketRequest : public YssBucketRequest
{
public:
    // With the ACL "default": no ACL header is sent.
    CreateBucketRequest(const std::string& bucket, StorageClassType storageClass = StorageClassType::Standard);
    CreateBucketRequest(const std::string& bucket, StorageClassType storageClass, AclType acl);
    ~CreateBucketRequest() override;

    void SetDataRedundancyType(RedundancyType type) { mDataRedundancyType = type; }

    StorageClassType StorageClass() const { return mStorageClass; }
    AclType Acl() const { return mAcl; }
    RedundancyType DataRedundancyType() const { return mDataRedundancyType; }

    std::string ComposeBody() const override;
    HeaderMap ExtraHeaders() const override;

private:
    StorageClassType mStorageClass;
    AclType mAcl;
    RedundancyType mDataRedundancyType;
};

} // namespace YSS
} // namespace QuendalCloud
