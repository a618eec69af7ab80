#pragma once

#include <memory>
#include <string>

#include "storage/foundation/HttpMessage.h"
#include "storage/foundation/HttpRequest.h"

namespace QuendalCloud {
namespace YSS {

class HttpResponse : public HttpMessage
{
public:
    explicit HttpResponse(const std::shared_ptr<HttpRequest>& request);
    ~HttpResponse() override = default;

    const std::shared_ptr<HttpRequest>& request() const { return mRequest; }

    // The HTTP status, or 200000 plus the libcurl result when the transport
    // failed; -1 before the exchange.
    int statusCode() const { return mStatusCode; }
    void setStatusCode(int code) { mStatusCode = code; }

    // Set only when the transport failed.
    const std::string& statusMsg() const { return mStatusMsg; }
    void setStatusMsg(const std::string& message) { mStatusMsg = message; }
    void setStatusMsg(const char* message) { mStatusMsg = message ? message : ""; }

private:
    std::shared_ptr<HttpRequest> mRequest;
    int mStatusCode = -1;
    std::string mStatusMsg;
};

} // namespace YSS
} // namespace QuendalCloud
