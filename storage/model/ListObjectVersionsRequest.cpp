/*
 * Builds the query for listing object versions. It always adds the "versions" sub-resource, then
 * passes each optional filter, including the version-id marker, to AddSetParameter so only the set
 * ones are sent.
 */
#include "storage/model/ListObjectVersionsRequest.h"

namespace QuendalCloud {
namespace YSS {

ListObjectVersionsRequest::ListObjectVersionsRequest(const std::string& bucket) : YssBucketRequest(bucket)
{
}

ListObjectVersionsRequest::~ListObjectVersionsRequest() = default;

ParameterMap ListObjectVersionsRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // Empty value, which selects the sub-resource.
    parameters["versions"] = "";
    AddSetParameter(parameters, "delimiter", mDelimiter);
    AddSetParameter(parameters, "key-marker", mKeyMarker);
    // Passed through as given, with no range check.
    AddSetParameter(parameters, "max-keys", mMaxKeys);
    AddSetParameter(parameters, "prefix", mPrefix);
    AddSetParameter(parameters, "encoding-type", mEncodingType);
    // Only sent when set, normally together with the key marker for paging.
    AddSetParameter(parameters, "version-id-marker", mVersionIdMarker);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
