#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Removes one bucket setting. Sent with DELETE on "encryption".
class DeleteBucketEncryptionRequest : public BucketSubresourceRequest
{
public:
    explicit DeleteBucketEncryptionRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "encryption") {}
};

} // namespace YSS
} // namespace QuendalCloud
