/*
 * Collects what a presigned URL will cover. The constructors fix the bucket, key and method and
 * give a default expiry. Expiry, MD5 and content type go into the ObjectMeta headers, while query
 * settings go into the parameter map, where a repeated name keeps its last value.
 */
#include "storage/model/SignedUrlRequest.h"

#include <ctime>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::int64_t kDefaultLifetimeSeconds = 900;

} // namespace

SignedUrlRequest::SignedUrlRequest(const std::string& bucket, const std::string& key)
    : SignedUrlRequest(bucket, key, HttpMethod::Get)
{
}

SignedUrlRequest::SignedUrlRequest(const std::string& bucket, const std::string& key, HttpMethod method)
    : mBucket(bucket), mKey(key), mMethod(method)
{
    // std::time gives seconds since 1970, so a call at 1,000,000 expires at 1,000,900.
    SetExpires(static_cast<std::int64_t>(std::time(nullptr)) + kDefaultLifetimeSeconds);
}

void SignedUrlRequest::SetExpires(std::int64_t expires)
{
    mMetaData.AddHeader(Http::EXPIRES, std::to_string(expires));
}

void SignedUrlRequest::SetContentMd5(const std::string& value)
{
    mMetaData.AddHeader(Http::CONTENT_MD5, value);
}

void SignedUrlRequest::SetContentType(const std::string& value)
{
    mMetaData.AddHeader(Http::CONTENT_TYPE, value);
}

void SignedUrlRequest::AddParameter(const std::string& name, const std::string& value)
{
    mParameters[name] = value;
}

void SignedUrlRequest::AddResponseHeaders(ResponseHeaderOverride header, const std::string& value)
{
    // The mapping from override to parameter name is done by SetResponseHeaderOverride.
    SetResponseHeaderOverride(mParameters, header, value);
}

void SignedUrlRequest::SetProcess(const std::string& process)
{
    mParameters["x-yss-process"] = process;
}

void SignedUrlRequest::SetVersionId(const std::string& versionId)
{
    mParameters["versionId"] = versionId;
}

void SignedUrlRequest::SetTrafficLimit(std::uint64_t limit)
{
    // Stored as the decimal text of the unsigned value.
    mParameters["x-yss-traffic-limit"] = std::to_string(limit);
}

void SignedUrlRequest::SetRequestPayer(PayerType payer)
{
    if (payer == PayerType::Requester) {
        // The payer name is lower-cased before it goes into the query.
        mParameters["x-yss-request-payer"] = ToLower(RequestPayerToString(payer));
    }
}

} // namespace YSS
} // namespace QuendalCloud
