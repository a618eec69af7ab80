#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "lifecycle".
class GetBucketLifecycleRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketLifecycleRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "lifecycle") {}
};

} // namespace YSS
} // namespace QuendalCloud
