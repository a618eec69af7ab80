/*
 * Implements the shared base of the bucket sub-resource requests: it keeps the sub-resource name
 * and emits it as one empty-valued query parameter.
 */
#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

BucketSubresourceRequest::BucketSubresourceRequest(const std::string& bucket, const char* subresource)
    : YssBucketRequest(bucket), mSubresource(subresource)
{
}

BucketSubresourceRequest::~BucketSubresourceRequest() = default;

ParameterMap BucketSubresourceRequest::ExtraParameters() const
{
    return ParameterMap{{mSubresource, ""}};
}

} // namespace YSS
} // namespace QuendalCloud
