/*
 * Turns a bucket listing's optional settings into its extra headers and query parameters. The
 * payer goes into a header, and the other five settings go in as query parameters under their
 * lowercase service names.
 */
#include "storage/model/ListObjectsRequest.h"

#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

// The payer starts as NotSet, and ExtraHeaders passes it to AddPayerHeader either way.
ListObjectsRequest::ListObjectsRequest(const std::string& bucket)
    : YssBucketRequest(bucket), mRequestPayer(PayerType::NotSet)
{
}

ListObjectsRequest::~ListObjectsRequest() = default;

HeaderMap ListObjectsRequest::ExtraHeaders() const
{
    HeaderMap headers;
    AddPayerHeader(headers, mRequestPayer);
    return headers;
}

ParameterMap ListObjectsRequest::ExtraParameters() const
{
    ParameterMap parameters;
    AddSetParameter(parameters, "delimiter", mDelimiter);
    AddSetParameter(parameters, "marker", mMarker);
    // The int32 optional goes to the same helper as the string fields, under "max-keys".
    AddSetParameter(parameters, "max-keys", mMaxKeys);
    AddSetParameter(parameters, "prefix", mPrefix);
    AddSetParameter(parameters, "encoding-type", mEncodingType);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
