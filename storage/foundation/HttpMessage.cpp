/*
 * Holds the headers and body shared by requests and responses. Header access goes through a
 * HeaderMap, which matches names without regard to letter case.
 */
#include "storage/foundation/HttpMessage.h"

#include <utility>

namespace QuendalCloud {
namespace YSS {

HttpMessage::HttpMessage(HttpMessage&& other) noexcept
    : mHeaders(std::move(other.mHeaders)), mBody(std::move(other.mBody))
{
    // A moved-from map is left valid but unspecified, so it is cleared to leave the source empty
    // for certain.
    other.mHeaders.clear();
}

HttpMessage& HttpMessage::operator=(HttpMessage&& other) noexcept
{
    // The guard keeps a self-move from clearing the object's own headers.
    if (this != &other) {
        mHeaders = std::move(other.mHeaders);
        mBody = std::move(other.mBody);
        other.mHeaders.clear();
        other.mBody.reset();
    }
    return *this;
}

std::string HttpMessage::header(const std::string& name) const
{
    const auto it = mHeaders.find(name);
    return it == mHeaders.end() ? std::string() : it->second;
}

void HttpMessage::setHeader(const std::string& name, const std::string& value)
{
    // An existing entry keeps its stored spelling and gets the new value. For example, setting
    // "etag" after "ETag" leaves the key "ETag".
    mHeaders[name] = value;
}

void HttpMessage::addHeader(const std::string& name, const std::string& value)
{
    // This replaces the value instead of adding a second entry, since a map holds one value per
    // name.
    setHeader(name, value);
}

bool HttpMessage::hasHeader(const std::string& name) const
{
    return mHeaders.find(name) != mHeaders.end();
}

void HttpMessage::removeHeader(const std::string& name)
{
    mHeaders.erase(name);
}

} // namespace YSS
} // namespace QuendalCloud
