#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// Where a bucket's access log goes: root "BucketLoggingStatus"; empty when logging is off.
class GetBucketLoggingResult : public YssResult
{
public:
    GetBucketLoggingResult();
    explicit GetBucketLoggingResult(const std::string& body);
    explicit GetBucketLoggingResult(const std::shared_ptr<std::iostream>& body);

    const std::string& TargetBucket() const { return mTargetBucket; }
    const std::string& TargetPrefix() const { return mTargetPrefix; }

private:
    void Parse(const std::string& body);

    std::string mTargetBucket;
    std::string mTargetPrefix;
};

} // namespace YSS
} // namespace QuendalCloud
