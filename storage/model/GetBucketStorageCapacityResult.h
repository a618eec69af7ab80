#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's storage cap: root "BucketUserQos"; -1 when none was reported.
class GetBucketStorageCapacityResult : public YssResult
{
public:
    GetBucketStorageCapacityResult();
    explicit GetBucketStorageCapacityResult(const std::string& body);
    explicit GetBucketStorageCapacityResult(const std::shared_ptr<std::iostream>& body);

    std::int64_t StorageCapacity() const { return mStorageCapacity; }

private:
    void Parse(const std::string& body);

    std::int64_t mStorageCapacity;
};

} // namespace YSS
} // namespace QuendalCloud
