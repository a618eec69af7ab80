/*
 * The collecting slots turn the virtual Extra and Compose slots into what the request sends.
 * BodyStream wraps the composed body in a fresh stream on each call.
 */
#include "storage/model/YssRequest.h"

#include <sstream>

namespace QuendalCloud {
namespace YSS {

YssRequest::YssRequest() = default;

YssRequest::YssRequest(const std::string& bucket, const std::string& key) : mBucket(bucket), mKey(key)
{
}

YssRequest::~YssRequest() = default;

HeaderMap YssRequest::CollectHeaders() const
{
    HeaderMap headers = ExtraHeaders();
    // This only fills in a default, so a Content-Type set in ExtraHeaders is kept.
    if (headers.find(Http::CONTENT_TYPE) == headers.end()) {
        headers[Http::CONTENT_TYPE] = "application/xml";
    }
    return headers;
}

ParameterMap YssRequest::CollectParameters() const
{
    return ExtraParameters();
}

std::shared_ptr<std::iostream> YssRequest::BodyStream() const
{
    std::string body = ComposeBody();
    if (body.empty()) {
        return nullptr;
    }
    auto stream = std::make_shared<std::stringstream>();
    // write moves only the put position; the get position stays at 0, so a reader starts at the
    // first byte.
    stream->write(body.data(), static_cast<std::streamsize>(body.size()));
    return stream;
}

int YssRequest::Validate() const
{
    return 0;
}

std::string YssRequest::ComposeBody() const
{
    return std::string();
}

HeaderMap YssRequest::ExtraHeaders() const
{
    return HeaderMap();
}

ParameterMap YssRequest::ExtraParameters() const
{
    return ParameterMap();
}

} // namespace YSS
} // namespace QuendalCloud
