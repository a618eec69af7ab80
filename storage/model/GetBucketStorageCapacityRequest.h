#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "qos".
class GetBucketStorageCapacityRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketStorageCapacityRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "qos") {}
};

} // namespace YSS
} // namespace QuendalCloud
