#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "website".
class DeleteBucketWebsiteRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketWebsiteRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "website") {}
};

} // namespace YSS
} // namespace QuendalCloud
