/*
 * Describes an append: the target position, the body stream and the object metadata, which become
 * headers and query parameters when the request is sent. The setters for caching, disposition,
 * encoding and expiry go through ObjectMeta. ACL and tagging are stored as raw x-yss headers in
 * the same metadata, so all of them come out of ExtraHeaders together.
 */
#include "storage/model/AppendObjectRequest.h"

#include "storage/foundation/HttpTypes.h"
#include "storage/model/BodyStreamCheck.h"

namespace QuendalCloud {
namespace YSS {

AppendObjectRequest::AppendObjectRequest(const std::string& bucket, const std::string& key, std::uint64_t position,
                                         const std::shared_ptr<std::iostream>& content)
    : AppendObjectRequest(bucket, key, position, content, ObjectMeta())
{
}

AppendObjectRequest::AppendObjectRequest(const std::string& bucket, const std::string& key, std::uint64_t position,
                                         const std::shared_ptr<std::iostream>& content, const ObjectMeta& meta)
    : YssObjectRequest(bucket, key), mPosition(position), mContent(content), mMetaData(meta), mTrafficLimit(0)
{
}

AppendObjectRequest::~AppendObjectRequest() = default;

void AppendObjectRequest::SetCacheControl(const std::string& value)
{
    mMetaData.SetCacheControl(value);
}

void AppendObjectRequest::SetContentDisposition(const std::string& value)
{
    mMetaData.SetContentDisposition(value);
}

void AppendObjectRequest::SetContentEncoding(const std::string& value)
{
    mMetaData.SetContentEncoding(value);
}

void AppendObjectRequest::SetExpires(const std::string& value)
{
    mMetaData.SetExpires(value);
}

void AppendObjectRequest::SetAcl(AclType acl)
{
    mMetaData.AddHeader("x-yss-object-acl", AclToString(acl));
}

void AppendObjectRequest::SetTagging(const std::string& tagging)
{
    mMetaData.AddHeader("x-yss-tagging", tagging);
}

std::shared_ptr<std::iostream> AppendObjectRequest::BodyStream() const
{
    return mContent;
}

int AppendObjectRequest::Validate() const
{
    // The base checks come first, so a bad bucket or key is reported before any stream problem.
    const int code = YssObjectRequest::Validate();
    return code != 0 ? code : CheckBodyStream(mContent);
}

HeaderMap AppendObjectRequest::ExtraHeaders() const
{
    HeaderMap headers = MetadataHeaders(mMetaData, true);
    // 0 means no limit, so the header is left out rather than sent as "0".
    if (mTrafficLimit != 0) {
        headers["x-yss-traffic-limit"] = std::to_string(mTrafficLimit);
    }
    return headers;
}

ParameterMap AppendObjectRequest::ExtraParameters() const
{
    // Builds on the base parameters. "append" has an empty value and the position is written in
    // decimal, e.g. 1048576 gives "1048576".
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    parameters["append"] = "";
    parameters["position"] = std::to_string(mPosition);
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
