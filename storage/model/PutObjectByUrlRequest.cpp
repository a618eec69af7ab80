/*
 * Sends an object body to a presigned URL. The URL becomes the path as it stands, headers come
 * only from the metadata, and no query parameters are added.
 */
#include "storage/model/PutObjectByUrlRequest.h"

#include "storage/model/BodyStreamCheck.h"
#include "storage/model/UrlRequestHeaders.h"

namespace QuendalCloud {
namespace YSS {

PutObjectByUrlRequest::PutObjectByUrlRequest(const std::string& url, const std::shared_ptr<std::iostream>& content)
    : PutObjectByUrlRequest(url, content, ObjectMeta())
{
}

PutObjectByUrlRequest::PutObjectByUrlRequest(const std::string& url, const std::shared_ptr<std::iostream>& content,
                                             const ObjectMeta& meta)
    : mContent(content), mMetaData(meta)
{
    SetPath(url);
    // PathIsUrl means the path is the whole URL and nothing is signed. CheckCrc64 compares the
    // body's CRC-64.
    SetFlags(Flags() | RequestFlag::PathIsUrl | RequestFlag::CheckCrc64);
}

PutObjectByUrlRequest::~PutObjectByUrlRequest() = default;

HeaderMap PutObjectByUrlRequest::CollectHeaders() const
{
    return UrlRequestHeaders(mMetaData);
}

ParameterMap PutObjectByUrlRequest::CollectParameters() const
{
    // Empty: any query is already part of the URL held in the path.
    return ParameterMap();
}

std::shared_ptr<std::iostream> PutObjectByUrlRequest::BodyStream() const
{
    return mContent;
}

// Checks only the body stream. This is not an override, so callers must call it themselves.
int PutObjectByUrlRequest::ValidateBody() const
{
    return CheckBodyStream(mContent);
}

} // namespace YSS
} // namespace QuendalCloud
