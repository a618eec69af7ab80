#pragma once

#include <string>
#include <utility>

#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

// The error of one failed attempt, before the storage client turns it into
// the error side of an outcome. The status is the HTTP status, or 200000 plus
// the libcurl result for transport failures, or a client-side code.
class RequestError
{
public:
    RequestError() = default;
    RequestError(int status, std::string code, std::string message, HeaderMap headers = HeaderMap())
        : mStatus(status), mCode(std::move(code)), mMessage(std::move(message)), mHeaders(std::move(headers))
    {
    }

    int status() const { return mStatus; }
    const std::string& code() const { return mCode; }
    const std::string& message() const { return mMessage; }
    const HeaderMap& headers() const { return mHeaders; }
    // The answer's status line, the message of an answer without a document.
    const std::string& statusLine() const { return mStatusLine; }

    void setStatus(int status) { mStatus = status; }
    void setCode(const std::string& code) { mCode = code; }
    void setMessage(const std::string& message) { mMessage = message; }
    void setHeaders(const HeaderMap& headers) { mHeaders = headers; }
    void setStatusLine(const std::string& line) { mStatusLine = line; }

private:
    int mStatus = 0;
    std::string mCode;
    std::string mMessage;
    HeaderMap mHeaders;
    std::string mStatusLine;
};

} // namespace YSS
} // namespace QuendalCloud
