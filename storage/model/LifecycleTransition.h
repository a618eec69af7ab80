#pragma once

#include "storage/foundation/EnumNames.h"
#include "storage/model/LifecycleExpiry.h"

namespace QuendalCloud {
namespace YSS {

// A move to another storage class, and when it happens.
class LifecycleTransition
{
public:
    LifecycleTransition() = default;
    LifecycleTransition(const LifecycleExpiry& expiry, StorageClassType storageClass)
        : mExpiry(expiry), mStorageClass(storageClass)
    {
    }

    const LifecycleExpiry& Expiry() const { return mExpiry; }
    LifecycleExpiry& Expiry() { return mExpiry; }
    StorageClassType StorageClass() const { return mStorageClass; }
    void SetStorageClass(StorageClassType storageClass) { mStorageClass = storageClass; }

private:
    LifecycleExpiry mExpiry;
    // A transition read without a class moves to the conversion's fallback.
    StorageClassType mStorageClass = StorageClassType::Standard;
};

} // namespace YSS
} // namespace QuendalCloud
