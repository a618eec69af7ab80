/*
 * Builds the query for listing a bucket's inventory configurations. It adds an "inventory" marker,
 * plus a continuation token when the caller set one.
 */
#include "storage/model/ListBucketInventoryConfigurationsRequest.h"

namespace QuendalCloud {
namespace YSS {

ListBucketInventoryConfigurationsRequest::ListBucketInventoryConfigurationsRequest(const std::string& bucket)
    : YssBucketRequest(bucket)
{
}

ListBucketInventoryConfigurationsRequest::~ListBucketInventoryConfigurationsRequest() = default;

ParameterMap ListBucketInventoryConfigurationsRequest::ExtraParameters() const
{
    // "inventory" goes in with an empty value to select the sub-resource. The token is added only
    // if SetContinuationToken was called.
    ParameterMap parameters{{"inventory", ""}};
    AddSetParameter(parameters, "continuation-token", mContinuationToken);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
