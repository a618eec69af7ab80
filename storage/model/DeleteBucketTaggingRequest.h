#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "tagging".
class DeleteBucketTaggingRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketTaggingRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "tagging") {}
};

} // namespace YSS
} // namespace QuendalCloud
