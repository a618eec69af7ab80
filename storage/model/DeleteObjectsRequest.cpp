#include "storage/model/DeleteObjectsRequest.h"

#include "storage/model/DeleteLists.h"

namespace QuendalCloud {
namespace YSS {

DeleteObjectsRequest::DeleteObjectsRequest(const std::string& bucket)
    : YssBucketRequest(bucket), mQuiet(false), mRequestPayer(PayerType::NotSet)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

DeleteObjectsRequest::~DeleteObjectsRequest() = default;

std::string DeleteObjectsRequest::ComposeBody() const
{
    std::vector<VersionedKey> objects;
    objects.reserve(mKeyList.size());
    for (const std::string& key : mKeyList) {
        objects.emplace_back(key, std::string());
    }
    return ComposeDeleteBody(mQuiet, objects);
}

HeaderMap DeleteObjectsRequest::ExtraHeaders() const
{
    return DeleteListHeaders(mRequestPayer);
}

ParameterMap DeleteObjectsRequest::ExtraParameters() const
{
    return DeleteListParameters(mEncodingType);
}

} // namespace YSS
} // namespace QuendalCloud
