#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "acl".
class GetBucketAclRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketAclRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "acl") {}
};

} // namespace YSS
} // namespace QuendalCloud
