#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "stat".
class GetBucketStatRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketStatRequest(const std::string& bucket) : BucketSubresourceRequest(bucket, "stat") {}
};

} // namespace YSS
} // namespace QuendalCloud
