#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Replaces a bucket's access policy, a JSON text sent as it is. Sent with PUT on "policy".
class SetBucketPolicyRequest : public BucketSubresourceRequest
{
public:
    SetBucketPolicyRequest(const std::string& bucket, const std::string& policy);
    ~SetBucketPolicyRequest() override;

    void SetPolicy(const std::string& policy) { mPolicy = policy; }
    const std::string& Policy() const { return mPolicy; }

    std::string ComposeBody() const override;

private:
    std::string mPolicy;
};

} // namespace YSS
} // namespace QuendalCloud
