#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "cors".
class DeleteBucketCorsRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketCorsRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "cors") {}
};

} // namespace YSS
} // namespace QuendalCloud
