/*
 * Supplies the parts the multi-object delete requests share: the Content-MD5 flag set at
 * construction, the payer header and the query parameters. The quiet flag is stored here but not
 * sent.
 */
#include "storage/model/DeleteListRequest.h"

#include "storage/model/ObjectHeaders.h"

namespace QuendalCloud {
namespace YSS {

DeleteListRequest::DeleteListRequest(const std::string& bucket)
    : YssBucketRequest(bucket), mQuiet(false), mRequestPayer(PayerType::NotSet)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

DeleteListRequest::~DeleteListRequest() = default;

HeaderMap DeleteListRequest::ExtraHeaders() const
{
    HeaderMap headers;
    AddPayerHeader(headers, mRequestPayer);
    return headers;
}

ParameterMap DeleteListRequest::ExtraParameters() const
{
    ParameterMap parameters;
    // The parameter is present with an empty value.
    parameters["delete"] = "";
    if (!mEncodingType.empty()) {
        parameters["encoding-type"] = mEncodingType;
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
