#pragma once

#include "storage/model/InventoryBucketDestination.h"

namespace QuendalCloud {
namespace YSS {

// Where an inventory goes: one bucket destination.
class InventoryDestination
{
public:
    InventoryDestination() = default;
    explicit InventoryDestination(const InventoryBucketDestination& bucket) : mBucket(bucket) {}

    const InventoryBucketDestination& BucketDestination() const { return mBucket; }
    void SetBucketDestination(const InventoryBucketDestination& bucket) { mBucket = bucket; }

private:
    InventoryBucketDestination mBucket;
};

} // namespace YSS
} // namespace QuendalCloud
