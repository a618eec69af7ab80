/*
 * Adds one sub-resource name to the object request's query parameters.
 */
#include "storage/model/ObjectSubresourceRequest.h"

namespace QuendalCloud {
namespace YSS {

ObjectSubresourceRequest::ObjectSubresourceRequest(const std::string& bucket, const std::string& key,
                                                   const char* subresource)
    : YssObjectRequest(bucket, key), mSubresource(subresource)
{
}

ObjectSubresourceRequest::~ObjectSubresourceRequest() = default;

ParameterMap ObjectSubresourceRequest::ExtraParameters() const
{
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    // Only the name pointer is kept, so the text passed in must outlive the request, as string
    // literals do.
    parameters[mSubresource] = "";
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
