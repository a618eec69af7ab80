#include "storage/model/SetBucketStorageCapacityRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

SetBucketStorageCapacityRequest::SetBucketStorageCapacityRequest(const std::string& bucket,
                                                                 std::int64_t storageCapacity)
    : BucketSubresourceRequest(bucket, "qos"), mStorageCapacity(storageCapacity)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketStorageCapacityRequest::~SetBucketStorageCapacityRequest() = default;

int SetBucketStorageCapacityRequest::Validate() const
{
    if (const int code = BucketSubresourceRequest::Validate()) {
        return code;
    }
    return mStorageCapacity < 0 ? ModelErrorInvalidStorageCapacity : 0;
}

std::string SetBucketStorageCapacityRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "BucketUserQos");
    body += XmlElementLine(2, "StorageCapacity", mStorageCapacity);
    body += XmlCloseLine(0, "BucketUserQos");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
