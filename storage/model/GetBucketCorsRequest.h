#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "cors".
class GetBucketCorsRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketCorsRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "cors") {}
};

} // namespace YSS
} // namespace QuendalCloud
