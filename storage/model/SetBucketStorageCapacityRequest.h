#pragma once

#include <cstdint>
#include <string>

#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Caps a bucket's storage. Sent with PUT on "qos".
class SetBucketStorageCapacityRequest : public BucketSubresourceRequest
{
public:
    SetBucketStorageCapacityRequest(const std::string& bucket, std::int64_t storageCapacity);
    ~SetBucketStorageCapacityRequest() override;

    std::int64_t StorageCapacity() const { return mStorageCapacity; }

    // Bucket, then 101012 for a negative capacity.
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    std::int64_t mStorageCapacity;
};

} // namespace YSS
} // namespace QuendalCloud
