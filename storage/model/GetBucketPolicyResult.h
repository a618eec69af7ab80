#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's access policy: the whole body, byte for byte. Always parsed.
class GetBucketPolicyResult : public YssResult
{
public:
    GetBucketPolicyResult();
    explicit GetBucketPolicyResult(const std::string& body);
    explicit GetBucketPolicyResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Policy() const { return mPolicy; }

private:
    std::string mPolicy;
};

} // namespace YSS
} // namespace QuendalCloud
