#include "storage/foundation/UrlComposer.h"

#include "storage/foundation/Encoding.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/Url.h"
#include "storage/foundation/Validators.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// The endpoint with the bucket put in front of its host where that applies.
Url RequestAuthorityUrl(const std::string& endpoint, const std::string& bucket, bool isCname)
{
    Url url(endpoint);
    if (!bucket.empty() && !isCname && !IsIpv4Address(url.host())) {
        url.setHost(bucket + "." + url.host());
    }
    return url;
}

} // namespace

std::string BuildHostString(const std::string& endpoint, const std::string& bucket, bool isCname)
{
    Url url = RequestAuthorityUrl(endpoint, bucket, isCname);
    if (url.scheme().empty()) {
        url.setScheme(HttpSchemeToString(HttpScheme::Http));
    }
    return url.scheme() + "://" + url.authority();
}

std::string BuildPathString(const std::string& endpoint, const std::string& bucket,
                            const std::string& key)
{
    const Url url(endpoint);
    std::string path("/");
    // A service reached by address takes the bucket in the path; without a
    // bucket there is nothing to add (no "//").
    if (IsIpv4Address(url.host()) && !bucket.empty()) {
        path += bucket;
        path += '/';
    }
    path += UrlEncode(key);
    return path;
}

std::string BuildQueryString(const ParameterMap& parameters)
{
    std::string query;
    for (const auto& parameter : parameters) {
        query += '&';
        query += UrlEncode(parameter.first);
        if (!parameter.second.empty()) {
            query += '=';
            query += UrlEncode(parameter.second);
        }
    }
    return query.empty() ? query : query.substr(1);
}

std::string BuildRtmpString(const std::string& endpoint, const std::string& bucket, bool isCname)
{
    return "rtmp://" + RequestAuthorityUrl(endpoint, bucket, isCname).authority();
}

} // namespace YSS
} // namespace QuendalCloud
