#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "logging".
class DeleteBucketLoggingRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketLoggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "logging") {}
};

} // namespace YSS
} // namespace QuendalCloud
