#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "referer".
class GetBucketRefererRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketRefererRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "referer") {}
};

} // namespace YSS
} // namespace QuendalCloud
