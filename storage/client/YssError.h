#pragma once

#include <string>
#include <utility>

namespace QuendalCloud {
namespace YSS {

// The error side of every operation's outcome: the service's error document
// fields, or a code and message that the client itself produced.
class YssError
{
public:
    YssError() = default;
    YssError(std::string code, std::string message)
        : mCode(std::move(code)), mMessage(std::move(message))
    {
    }

    const std::string& Code() const { return mCode; }
    const std::string& Message() const { return mMessage; }
    const std::string& RequestId() const { return mRequestId; }
    const std::string& HostId() const { return mHostId; }

    void SetCode(const std::string& code) { mCode = code; }
    void SetMessage(const std::string& message) { mMessage = message; }
    void SetRequestId(const std::string& requestId) { mRequestId = requestId; }
    void SetHostId(const std::string& hostId) { mHostId = hostId; }

private:
    std::string mCode;
    std::string mMessage;
    std::string mRequestId;
    std::string mHostId;
};

} // namespace YSS
} // namespace QuendalCloud
