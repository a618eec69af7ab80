/*
 * Holds a bucket's CORS rules, parsed once at construction from a body string or from a stream
 * read whole into a string.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/CorsRule.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's CORS rules: root "CORSConfiguration".
class GetBucketCorsResult : public YssResult
{
public:
    GetBucketCorsResult();
    explicit GetBucketCorsResult(const std::string& body);
    explicit GetBucketCorsResult(const std::shared_ptr<std::iostream>& body);

    // Empty when the root has no "CORSRule" child.
    const std::vector<CorsRule>& CORSRules() const { return mRules; }

private:
    void Parse(const std::string& body);

    std::vector<CorsRule> mRules;
};

} // namespace YSS
} // namespace QuendalCloud
