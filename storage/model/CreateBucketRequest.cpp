/*
 * Builds the create-bucket request. The body is a CreateBucketConfiguration XML document holding
 * the storage class and, when one is set, the redundancy type. The only extra headers are the ones
 * BucketAclHeader derives from the ACL.
 */
#include "storage/model/CreateBucketRequest.h"

#include "storage/model/BucketAclHeader.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

CreateBucketRequest::CreateBucketRequest(const std::string& bucket, StorageClassType storageClass)
    : CreateBucketRequest(bucket, storageClass, AclType::Default)
{
}

CreateBucketRequest::CreateBucketRequest(const std::string& bucket, StorageClassType storageClass, AclType acl)
    : YssBucketRequest(bucket), mStorageClass(storageClass), mAcl(acl), mDataRedundancyType(RedundancyType::NotSet)
{
}

CreateBucketRequest::~CreateBucketRequest() = default;

std::string CreateBucketRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += "<CreateBucketConfiguration>\n";
    body += XmlElementLine(0, "StorageClass", StorageClassToString(mStorageClass));
    // Both constructors start redundancy at NotSet, so this element appears only after
    // SetDataRedundancyType gives it another value.
    if (mDataRedundancyType != RedundancyType::NotSet) {
        body += XmlElementLine(0, "DataRedundancyType", DataRedundancyTypeToString(mDataRedundancyType));
    }
    body += "</CreateBucketConfiguration>";
    return body;
}

HeaderMap CreateBucketRequest::ExtraHeaders() const
{
    return BucketAclHeader(mAcl);
}

} // namespace YSS
} // namespace QuendalCloud
