#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "policy".
class GetBucketPolicyRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketPolicyRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "policy") {}
};

} // namespace YSS
} // namespace QuendalCloud
