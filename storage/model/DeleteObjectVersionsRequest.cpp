#include "storage/model/DeleteObjectVersionsRequest.h"

#include "storage/model/DeleteLists.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectVersionsRequest::DeleteObjectVersionsRequest(const std::string& bucket)
    : YssBucketRequest(bucket), mQuiet(false), mRequestPayer(PayerType::NotSet)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

DeleteObjectVersionsRequest::~DeleteObjectVersionsRequest() = default;

std::string DeleteObjectVersionsRequest::ComposeBody() const
{
    return ComposeDeleteBody(mQuiet, mObjects);
}

HeaderMap DeleteObjectVersionsRequest::ExtraHeaders() const
{
    return DeleteListHeaders(mRequestPayer);
}

ParameterMap DeleteObjectVersionsRequest::ExtraParameters() const
{
    return DeleteListParameters(mEncodingType);
}

} // namespace YSS
} // namespace QuendalCloud
