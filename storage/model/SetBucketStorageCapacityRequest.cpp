/*
 * Sets a bucket's storage cap through the qos subresource. Validate rejects a negative capacity
 * after the bucket checks pass, and ComposeBody writes the number as the only element of a
 * BucketUserQos document.
 */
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
    // A capacity of zero passes; -1 gives the capacity error.
    return mStorageCapacity < 0 ? ModelErrorInvalidStorageCapacity : 0;
}

std::string SetBucketStorageCapacityRequest::ComposeBody() const
{
    return XmlDocument("BucketUserQos", XmlElementLine(2, "StorageCapacity", mStorageCapacity));
}

} // namespace YSS
} // namespace QuendalCloud
