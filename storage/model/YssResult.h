#pragma once

#include <functional>
#include <string>

#include "storage/foundation/HeaderMap.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// Root of all results. Results never throw on bad input: a body that is not the
// expected XML leaves the defaults and the parse-done flag false.
class YssResult
{
public:
    YssResult();
    // Takes the request id from "x-yss-request-id"; parse-done stays false.
    explicit YssResult(const HeaderMap& headers);
    virtual ~YssResult();

    YssResult(const YssResult&) = default;
    YssResult(YssResult&&) = default;
    YssResult& operator=(const YssResult&) = default;
    YssResult& operator=(YssResult&&) = default;

    bool ParseDone() const { return mParseDone; }
    const std::string& RequestId() const { return mRequestId; }
    void SetRequestId(const std::string& requestId) { mRequestId = requestId; }

protected:
    // RootMatch: parsed once the expected root was read. WellFormed: parsed for any
    // well-formed document, whatever its root.
    enum class ParseRule
    {
        RootMatch,
        WellFormed,
    };

    // Reads the body through readRoot when its root matches and raises the flag as
    // the rule says; a body that is not XML changes nothing.
    void ParseXml(const std::string& text, const char* rootName, ParseRule rule,
                  const std::function<void(const tinyxml2::XMLElement&)>& readRoot);
    void SetParseDone(bool parseDone) { mParseDone = parseDone; }

private:
    bool mParseDone;
    std::string mRequestId;
};

} // namespace YSS
} // namespace QuendalCloud
