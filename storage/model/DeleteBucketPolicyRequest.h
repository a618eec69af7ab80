#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "policy".
class DeleteBucketPolicyRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketPolicyRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "policy") {}
};

} // namespace YSS
} // namespace QuendalCloud
