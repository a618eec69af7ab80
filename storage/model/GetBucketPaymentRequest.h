#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

// Reads one bucket setting. Sent with GET on "requestPayment".
class GetBucketPaymentRequest : public BucketSubresourceRequest
{
public:
    explicit GetBucketPaymentRequest(const std::string& bucket)
        : BucketSubresourceRequest(bucket, "requestPayment") {}
};

} // namespace YSS
} // namespace QuendalCloud
