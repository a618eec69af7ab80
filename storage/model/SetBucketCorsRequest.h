#pragma once

#include <string>
#include <vector>

#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/CorsRule.h"

namespace QuendalCloud {
namespace YSS {

// Replaces a bucket's CORS rules. Sent with PUT on "cors".
class SetBucketCorsRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketCorsRequest(const std::string& bucket);
    ~SetBucketCorsRequest() override;

    void SetCorsRules(const std::vector<CorsRule>& rules) { mCorsRules = rules; }
    void AddCorsRule(const CorsRule& rule) { mCorsRules.push_back(rule); }
    const std::vector<CorsRule>& CorsRules() const { return mCorsRules; }

    // Bucket, at most ten rules, then each rule in order; the first failing test ends it.
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    std::vector<CorsRule> mCorsRules;
};

} // namespace YSS
} // namespace QuendalCloud
