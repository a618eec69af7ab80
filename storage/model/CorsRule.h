/*
 * Holds one CORS rule as four string lists filled by Add calls, plus an optional max age. Nothing
 * is checked or deduplicated, so any reader of the rule sees exactly the order and repeats the
 * caller supplied.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QuendalCloud {
namespace YSS {

// One CORS rule; lists keep insertion order and duplicates.
class CorsRule
{
public:
    CorsRule() = default;

    const std::vector<std::string>& AllowedOrigins() const { return mAllowedOrigins; }
    const std::vector<std::string>& AllowedMethods() const { return mAllowedMethods; }
    const std::vector<std::string>& AllowedHeaders() const { return mAllowedHeaders; }
    const std::vector<std::string>& ExposeHeaders() const { return mExposeHeaders; }
    // -1 means not set.
    std::int32_t MaxAgeSeconds() const { return mMaxAgeSeconds; }

    // Each Add appends, so adding the same origin twice leaves two entries.
    void AddAllowedOrigin(const std::string& origin) { mAllowedOrigins.push_back(origin); }
    void AddAllowedMethod(const std::string& method) { mAllowedMethods.push_back(method); }
    void AddAllowedHeader(const std::string& header) { mAllowedHeaders.push_back(header); }
    void AddExposeHeader(const std::string& header) { mExposeHeaders.push_back(header); }
    void SetMaxAgeSeconds(std::int32_t seconds) { mMaxAgeSeconds = seconds; }

private:
    std::vector<std::string> mAllowedOrigins;
    std::vector<std::string> mAllowedMethods;
    std::vector<std::string> mAllowedHeaders;
    std::vector<std::string> mExposeHeaders;
    // Starts at -1, the unset marker, so a default-built rule reports no max age until
    // SetMaxAgeSeconds is called; 0 is a real value.
    std::int32_t mMaxAgeSeconds = -1;
};

} // namespace YSS
} // namespace QuendalCloud
