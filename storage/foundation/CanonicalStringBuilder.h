#pragma once

#include <set>
#include <string>

#include "storage/foundation/HeaderMap.h"
#include "storage/foundation/ParameterMap.h"

namespace QuendalCloud {
namespace YSS {

// The query parameters that take part in a signature (exact, case-sensitive).
const std::set<std::string>& SignedSubresources();

// Builds the text that one signing signs.
class CanonicalStringBuilder
{
public:
    explicit CanonicalStringBuilder(const std::string& signerVersion);

    // The canonical string of an ordinary request (Authorization header or
    // presigned URL).
    void build(const std::string& method, const std::string& resource, const std::string& date,
               const HeaderMap& headers, const ParameterMap& parameters);

    // The canonical string of a signed RTMP URL.
    void buildRtmp(const std::string& expires, const std::string& resource,
                   const ParameterMap& parameters);

    const std::string& canonicalString() const { return mCanonicalString; }

private:
    std::string mSignerVersion;
    std::string mCanonicalString;
};

} // namespace YSS
} // namespace QuendalCloud
