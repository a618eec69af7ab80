#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "qosInfo".
class GetBucketQosInfoRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketQosInfoRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "qosInfo") {}
};

} // namespace YSS
} // namespace QuendalCloud
