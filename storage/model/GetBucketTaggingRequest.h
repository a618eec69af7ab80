#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "tagging".
class GetBucketTaggingRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketTaggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "tagging") {}
};

} // namespace YSS
} // namespace QuendalCloud
