#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "versioning".
class GetBucketVersioningRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketVersioningRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "versioning") {}
};

} // namespace YSS
} // namespace QuendalCloud
