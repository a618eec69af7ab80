#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "encryption".
class GetBucketEncryptionRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketEncryptionRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "encryption") {}
};

} // namespace YSS
} // namespace QuendalCloud
