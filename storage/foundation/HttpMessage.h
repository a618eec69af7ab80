#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/HeaderMap.h"

namespace QuendalCloud {
namespace YSS {

// Headers and a body stream; the base of requests and responses. A copy
// shares the body stream.
class HttpMessage
{
public:
    HttpMessage() = default;
    HttpMessage(const HttpMessage& other) = default;
    HttpMessage(HttpMessage&& other) noexcept;
    HttpMessage& operator=(const HttpMessage& other) = default;
    HttpMessage& operator=(HttpMessage&& other) noexcept;
    virtual ~HttpMessage() = default;

    // Empty text when the header is absent.
    std::string header(const std::string& name) const;
    HeaderMap& headers() { return mHeaders; }
    const HeaderMap& headers() const { return mHeaders; }
    void setHeader(const std::string& name, const std::string& value);
    void addHeader(const std::string& name, const std::string& value);
    bool hasHeader(const std::string& name) const;
    void removeHeader(const std::string& name);

    const std::shared_ptr<std::iostream>& body() const { return mBody; }
    void setBody(const std::shared_ptr<std::iostream>& body) { mBody = body; }

private:
    HeaderMap mHeaders;
    std::shared_ptr<std::iostream> mBody;
};

} // namespace YSS
} // namespace QuendalCloud
