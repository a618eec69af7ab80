#pragma once

#include <string>

#include "storage/foundation/ParameterMap.h"

namespace QuendalCloud {
namespace YSS {

// scheme "://" authority; the bucket goes in front of the host unless the
// bucket is empty, isCname is set or the host is an IPv4 address.
std::string BuildHostString(const std::string& endpoint, const std::string& bucket, bool isCname);

// "/" [bucket "/" when the endpoint host is an IPv4 address] UrlEncode(key).
std::string BuildPathString(const std::string& endpoint, const std::string& bucket,
                            const std::string& key);

// name[=value] pairs, URL-encoded, joined by "&", without a leading "?";
// "" for an empty map.
std::string BuildQueryString(const ParameterMap& parameters);

// "rtmp://" and the authority that BuildHostString would give.
std::string BuildRtmpString(const std::string& endpoint, const std::string& bucket, bool isCname);

} // namespace YSS
} // namespace QuendalCloud
