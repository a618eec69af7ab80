#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/LifecycleRule.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's lifecycle rules: root "LifecycleConfiguration". A day count that is
// no 32-bit number leaves the whole result unparsed.
class GetBucketLifecycleResult : public YssResult
{
public:
    GetBucketLifecycleResult();
    explicit GetBucketLifecycleResult(const std::string& body);
    explicit GetBucketLifecycleResult(const std::shared_ptr<std::iostream>& body);

    const LifecycleRuleList& LifecycleRules() const { return mRules; }

private:
    void Parse(const std::string& body);

    LifecycleRuleList mRules;
};

} // namespace YSS
} // namespace QuendalCloud
