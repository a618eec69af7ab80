#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "location".
class GetBucketLocationRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketLocationRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "location") {}
};

} // namespace YSS
} // namespace QuendalCloud
