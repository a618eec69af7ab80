/*
 * Builds a GET of a full URL: the URL becomes the path, headers come only from the given metadata,
 * and there is no query or body.
 */
#include "storage/model/GetObjectByUrlRequest.h"

#include "storage/model/UrlRequestHeaders.h"

namespace QuendalCloud {
namespace YSS {

GetObjectByUrlRequest::GetObjectByUrlRequest(const std::string& url) : GetObjectByUrlRequest(url, ObjectMeta())
{
}

GetObjectByUrlRequest::GetObjectByUrlRequest(const std::string& url, const ObjectMeta& meta) : mMetaData(meta)
{
    SetPath(url);
    // The new flags are OR-ed onto the current ones so the base flags stay set. This adds the URL
    // path, the CRC-64 check and a streamed answer.
    SetFlags(Flags() | RequestFlag::PathIsUrl | RequestFlag::CheckCrc64 | RequestFlag::StreamedAnswer);
}

GetObjectByUrlRequest::~GetObjectByUrlRequest() = default;

HeaderMap GetObjectByUrlRequest::CollectHeaders() const
{
    return UrlRequestHeaders(mMetaData);
}

ParameterMap GetObjectByUrlRequest::CollectParameters() const
{
    return ParameterMap();
}

std::shared_ptr<std::iostream> GetObjectByUrlRequest::BodyStream() const
{
    return nullptr;
}

} // namespace YSS
} // namespace QuendalCloud
