#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "logging".
class GetBucketLoggingRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketLoggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "logging") {}
};

} // namespace YSS
} // namespace QuendalCloud
