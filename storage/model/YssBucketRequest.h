#pragma once

#include <string>

#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// A request on a bucket; its key is always empty.
class YssBucketRequest : public YssRequest
{
public:
    explicit YssBucketRequest(const std::string& bucket);
    ~YssBucketRequest() override;

    using YssRequest::SetBucket;

    // 101001 for an invalid bucket name.
    int Validate() const override;
};

} // namespace YSS
} // namespace QuendalCloud
