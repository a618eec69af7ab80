/*
 * Checks and writes a bucket's CORS rules. Validate runs the base bucket checks, caps the rule
 * count at ten, then tests each rule in turn with ValidateRule and returns the first nonzero code.
 * ComposeBody writes every rule as a CORSRule element, with one line per list entry.
 */
#include "storage/model/SetBucketCorsRequest.h"

#include <algorithm>
#include <set>

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::size_t kMaxCorsRules = 10;
constexpr std::int32_t kMaxAgeLimit = 999999999;

const std::set<std::string>& AllowedCorsMethods()
{
    static const std::set<std::string> methods = {"GET", "PUT", "DELETE", "POST", "HEAD"};
    return methods;
}

std::size_t Wildcards(const std::vector<std::string>& entries)
{
    // Counts only entries that are exactly "*"; a "*" with surrounding spaces is not counted.
    return static_cast<std::size_t>(std::count(entries.begin(), entries.end(), "*"));
}

int ValidateRule(const CorsRule& rule)
{
    if (rule.AllowedOrigins().empty()) {
        return ModelErrorCorsEmptyAllowedOrigins;
    }
    if (Wildcards(rule.AllowedOrigins()) > 1) {
        return ModelErrorCorsAllowedOriginsWildcard;
    }
    if (rule.AllowedMethods().empty()) {
        return ModelErrorCorsEmptyAllowedMethods;
    }
    for (const std::string& method : rule.AllowedMethods()) {
        // After Trim, the method must match one of the five names exactly, so a lower-case "get"
        // fails.
        if (AllowedCorsMethods().count(Trim(method.c_str())) == 0) {
            return ModelErrorCorsUnsupportedMethod;
        }
    }
    // One "*" is allowed among the allowed origins and allowed headers; none is allowed among the
    // exposed headers.
    if (Wildcards(rule.AllowedHeaders()) > 1) {
        return ModelErrorCorsAllowedHeadersWildcard;
    }
    if (Wildcards(rule.ExposeHeaders()) > 0) {
        return ModelErrorCorsExposedHeaderWildcard;
    }
    const std::int32_t maxAge = rule.MaxAgeSeconds();
    // -1 passes as unset. Otherwise the range is 0 to 999999999: 0 passes, 1000000000 fails.
    if (maxAge != -1 && (maxAge < 0 || maxAge > kMaxAgeLimit)) {
        return ModelErrorCorsInvalidMaxAge;
    }
    return 0;
}

void AppendEach(std::string& body, const char* name, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        body += XmlElementLine(4, name, entry);
    }
}

} // namespace

SetBucketCorsRequest::SetBucketCorsRequest(const std::string& bucket)
    : BucketSubresourceRequest(bucket, "cors")
{
}

SetBucketCorsRequest::~SetBucketCorsRequest() = default;

int SetBucketCorsRequest::Validate() const
{
    if (const int code = BucketSubresourceRequest::Validate()) {
        return code;
    }
    // With eleven rules this fails before any single rule is examined. Zero rules pass.
    if (mCorsRules.size() > kMaxCorsRules) {
        return ModelErrorTooManyCorsRules;
    }
    for (const CorsRule& rule : mCorsRules) {
        if (const int code = ValidateRule(rule)) {
            return code;
        }
    }
    return 0;
}

std::string SetBucketCorsRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "CORSConfiguration");
    for (const CorsRule& rule : mCorsRules) {
        body += XmlOpenLine(2, "CORSRule");
        AppendEach(body, "AllowedOrigin", rule.AllowedOrigins());
        AppendEach(body, "AllowedMethod", rule.AllowedMethods());
        AppendEach(body, "AllowedHeader", rule.AllowedHeaders());
        AppendEach(body, "ExposeHeader", rule.ExposeHeaders());
        // A max age of 0 or -1 is not written at all.
        if (rule.MaxAgeSeconds() > 0) {
            body += XmlElementLine(4, "MaxAgeSeconds", rule.MaxAgeSeconds());
        }
        body += XmlCloseLine(2, "CORSRule");
    }
    body += XmlCloseLine(0, "CORSConfiguration");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
