#pragma once

#include <string>

#include "storage/model/YssBucketRequest.h"

namespace QuendalCloud {
namespace YSS {

// A body-less request on one sub-resource of a bucket: its only parameter is the
// sub-resource, with an empty value.
class BucketSubresourceRequest : public YssBucketRequest
{
public:
    BucketSubresourceRequest(const std::string& bucket, const char* subresource);
    ~BucketSubresourceRequest() override;

    ParameterMap ExtraParameters() const override;

private:
    const char* mSubresource;
};

} // namespace YSS
} // namespace QuendalCloud
