#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "qosInfo".
class DeleteBucketQosInfoRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketQosInfoRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "qosInfo") {}
};

} // namespace YSS
} // namespace QuendalCloud
