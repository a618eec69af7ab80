#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// Turns on access logging into a target bucket under a prefix. Sent with PUT on "logging".
class SetBucketLoggingRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketLoggingRequest(const std::string& bucket);
    SetBucketLoggingRequest(const std::string& bucket, const std::string& targetBucket,
                            const std::string& targetPrefix);
    ~SetBucketLoggingRequest() override;

    void SetTargetBucket(const std::string& targetBucket) { mTargetBucket = targetBucket; }
    void SetTargetPrefix(const std::string& targetPrefix) { mTargetPrefix = targetPrefix; }
    const std::string& TargetBucket() const { return mTargetBucket; }
    const std::string& TargetPrefix() const { return mTargetPrefix; }

    // Bucket, then target bucket (101001), then prefix (101011).
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    std::string mTargetBucket;
    std::string mTargetPrefix;
};

} // namespace YSS
} // namespace QuendalCloud
