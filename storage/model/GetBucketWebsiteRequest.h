#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "website".
class GetBucketWebsiteRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketWebsiteRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "website") {}
};

} // namespace YSS
} // namespace QuendalCloud
