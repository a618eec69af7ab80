/*
 * Rebuilds the string a request signature covers, from the request as received. It joins the
 * method, Content-MD5, Content-Type, the date, the x-yss- headers sorted by lower-cased name and
 * the resource, each on its own line, and ends with the signed sub-resources in name order. Query
 * parameters outside the fixed set are left out of the string.
 */
#include "tools/emulator/CanonicalString.h"

#include <set>

#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

const std::set<std::string> &SignedSubresources()
{
    static const std::set<std::string> names = {
        "acl", "location", "bucketInfo", "stat", "referer", "cors", "website", "restore", "logging", "symlink",
        "qos", "uploadId", "uploads", "partNumber", "response-content-type", "response-content-language",
        "response-expires", "response-cache-control", "response-content-disposition", "response-content-encoding",
        "append", "position", "lifecycle", "delete", "live", "status", "comp", "vod", "startTime", "endTime",
        "x-yss-process", "security-token", "objectMeta", "callback", "callback-var", "tagging", "policy",
        "requestPayment", "x-yss-traffic-limit", "encryption", "qosInfo", "versioning", "versionId", "versions",
        "x-yss-request-payer", "sequential", "inventory", "inventoryId", "continuation-token"};
    return names;
}

}  // namespace

bool IsSignedSubresource(const std::string &name) { return SignedSubresources().count(name) != 0; }

std::string BuildCanonicalString(const std::string &method, const FieldList &headers, const std::string &date,
                                 const std::string &resource, const std::map<std::string, std::string> &params)
{
    std::string out = method + "\n";
    out += FieldValue(headers, "Content-MD5") + "\n";
    out += FieldValue(headers, "Content-Type") + "\n";
    out += date + "\n";
    // Lower-cased names sort as the client's case-insensitive map does; a repeated name counts once.
    std::map<std::string, std::string> yssHeaders;
    for (const auto &header : headers) {
        std::string name = AsciiLower(TrimSpaces(header.first));
        // emplace keeps the first value seen for a name, so a repeated header contributes only its
        // first occurrence; names and values are trimmed of spaces.
        if (StartsWith(name, "x-yss-")) yssHeaders.emplace(name, TrimSpaces(header.second));
    }
    for (const auto &header : yssHeaders) out += header.first + ":" + header.second + "\n";
    out += resource;
    char separator = '?';
    // params is ordered by name. For resource "/b/" with acl="" and max-keys="10", the result is
    // "/b/?acl", because max-keys is not a signed name.
    for (const auto &param : params) {
        if (!IsSignedSubresource(param.first)) continue;
        out.push_back(separator);
        separator = '&';
        out += param.first;
        // A parameter with an empty value is written bare, with no "=".
        if (!param.second.empty()) out += "=" + param.second;
    }
    return out;
}

}  // namespace YssEmulator
