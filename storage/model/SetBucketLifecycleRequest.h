#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/LifecycleRule.h"

namespace QuendalCloud {
namespace YSS {

// Replaces a bucket's lifecycle rules. Sent with PUT on "lifecycle"; the body is
// the document GetBucketLifecycleResult reads.
class SetBucketLifecycleRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketLifecycleRequest(const std::string& bucket);
    ~SetBucketLifecycleRequest() override;

    void SetLifecycleRules(const LifecycleRuleList& rules) { mRules = rules; }
    void AddLifecycleRule(const LifecycleRule& rule) { mRules.push_back(rule); }
    const LifecycleRuleList& LifecycleRules() const { return mRules; }

    // Bucket; 1 to 1000 rules (101023, 101022); then each rule in order: an action
    // (101026) and at most one expiration property (101024); last, a whole-bucket
    // rule beside rules with a prefix (101025).
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    LifecycleRuleList mRules;
};

} // namespace YSS
} // namespace QuendalCloud
