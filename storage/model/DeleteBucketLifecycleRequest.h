#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "lifecycle".
class DeleteBucketLifecycleRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketLifecycleRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "lifecycle") {}
};

} // namespace YSS
} // namespace QuendalCloud
