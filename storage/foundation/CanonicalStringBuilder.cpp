/*
 * Turns a request into the exact text that gets signed, in one of two layouts: `build` for
 * ordinary requests and `buildRtmp` for RTMP URLs. Both replace `mCanonicalString`, and
 * `canonicalString()` returns whichever was built last. The ordinary layout has fixed lines for
 * the method, Content-MD5, Content-Type and date. After those come the `x-yss-` headers, then the
 * resource and the signed query parameters.
 */
#include "storage/foundation/CanonicalStringBuilder.h"

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kSignedHeaderPrefix[] = "x-yss-";

// An absent header still adds an empty line, so later fields keep their places; a GET without
// either header yields "GET\n\n\n<date>\n".
void AppendHeaderLine(std::string& out, const HeaderMap& headers, const char* name)
{
    const auto it = headers.find(name);
    if (it != headers.end()) {
        out += it->second;
    }
    out += '\n';
}

// With position 0, `compare` never throws, and a text shorter than the prefix simply compares
// unequal.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

// Built once on first call; lookups are exact, so "ACL" or "UploadId" are not signed.
const std::set<std::string>& SignedSubresources()
{
    static const std::set<std::string> kSubresources = {
        "acl", "location", "bucketInfo", "stat", "referer", "cors", "website", "restore",
        "logging", "symlink", "qos", "uploadId", "uploads", "partNumber",
        "response-content-type", "response-content-language", "response-expires",
        "response-cache-control", "response-content-disposition", "response-content-encoding",
        "append", "position", "lifecycle", "delete", "live", "status", "comp", "vod",
        "startTime", "endTime", "x-yss-process", "security-token", "objectMeta", "callback",
        "callback-var", "tagging", "policy", "requestPayment", "x-yss-traffic-limit",
        "encryption", "qosInfo", "versioning", "versionId", "versions", "x-yss-request-payer",
        "sequential", "inventory", "inventoryId", "continuation-token",
    };
    return kSubresources;
}

CanonicalStringBuilder::CanonicalStringBuilder(const std::string& signerVersion)
    : mSignerVersion(signerVersion)
{
}

void CanonicalStringBuilder::build(const std::string& method, const std::string& resource,
                                   const std::string& date, const HeaderMap& headers,
                                   const ParameterMap& parameters)
{
    std::string out;
    out.reserve(256);
    out += method;
    out += '\n';
    AppendHeaderLine(out, headers, "Content-MD5");
    AppendHeaderLine(out, headers, "Content-Type");
    out += date;
    out += '\n';

    for (const auto& header : headers) {
        // Lowercasing and trimming first lets "X-YSS-Meta " match the prefix and be written as
        // "x-yss-meta"; the value is trimmed but keeps its case.
        const std::string key = Trim(ToLower(header.first.c_str()).c_str());
        if (!StartsWith(key, kSignedHeaderPrefix)) {
            continue;
        }
        // The transport drops headers without a value (curl also drops a
        // value of blanks), so signing them would sign what is never sent.
        const std::string value = Trim(header.second.c_str());
        if (value.empty()) {
            continue;
        }
        out += key;
        out += ':';
        out += value;
        out += '\n';
    }

    out += resource;

    const std::set<std::string>& subresources = SignedSubresources();
    // Only listed parameters are written, in the map's order: the first takes '?' and the rest
    // '&'. For example, acl="", foo="1", uploadId="7" gives "<resource>?acl&uploadId=7".
    char separator = '?';
    for (const auto& parameter : parameters) {
        if (subresources.count(parameter.first) == 0) {
            continue;
        }
        out += separator;
        separator = '&';
        out += parameter.first;
        // An empty value writes the name alone, with no '='.
        if (!parameter.second.empty()) {
            out += '=';
            out += parameter.second;
        }
    }
    mCanonicalString = std::move(out);
}

void CanonicalStringBuilder::buildRtmp(const std::string& expires, const std::string& resource,
                                       const ParameterMap& parameters)
{
    // Unlike `build`, every parameter is written as its own "name:value" line with no subresource
    // filtering, and the resource comes last.
    std::string out = expires;
    out += '\n';
    for (const auto& parameter : parameters) {
        out += parameter.first;
        out += ':';
        out += parameter.second;
        out += '\n';
    }
    out += resource;
    mCanonicalString = std::move(out);
}

} // namespace YSS
} // namespace QuendalCloud
