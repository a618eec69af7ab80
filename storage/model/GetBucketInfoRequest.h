#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "bucketInfo".
class GetBucketInfoRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketInfoRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "bucketInfo") {}
};

} // namespace YSS
} // namespace QuendalCloud
