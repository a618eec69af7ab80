#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace QuendalCloud {
namespace YSS {

enum class HttpMethod : int
{
    Get = 0,
    Head,
    Post,
    Put,
    Delete,
    Connect,
    Options,
    Patch,
    Trace,
};

enum class HttpScheme : int
{
    Http = 0,
    Https,
};

// Empty text for a value outside the enumeration.
std::string HttpMethodToString(HttpMethod method);
std::string HttpSchemeToString(HttpScheme scheme);

// Bytes of this step, bytes so far, total expected (-1 unknown), user data.
using ProgressFunction = std::function<void(std::size_t, std::int64_t, std::int64_t, void*)>;

// Makes the stream that receives a successful response's body.
using StreamCreator = std::function<std::shared_ptr<std::iostream>()>;

namespace Http {

constexpr const char ACCEPT[] = "Accept";
constexpr const char ACCEPT_CHARSET[] = "Accept-Charset";
constexpr const char ACCEPT_ENCODING[] = "Accept-Encoding";
constexpr const char ACCEPT_LANGUAGE[] = "Accept-Language";
constexpr const char AUTHORIZATION[] = "Authorization";
constexpr const char CACHE_CONTROL[] = "Cache-Control";
constexpr const char CONTENT_DISPOSITION[] = "Content-Disposition";
constexpr const char CONTENT_ENCODING[] = "Content-Encoding";
constexpr const char CONTENT_LENGTH[] = "Content-Length";
constexpr const char CONTENT_MD5[] = "Content-MD5";
constexpr const char CONTENT_RANGE[] = "Content-Range";
constexpr const char CONTENT_TYPE[] = "Content-Type";
constexpr const char DATE[] = "Date";
constexpr const char EXPECT[] = "Expect";
constexpr const char EXPIRES[] = "Expires";
constexpr const char ETAG[] = "ETag";
constexpr const char LAST_MODIFIED[] = "Last-Modified";
constexpr const char RANGE[] = "Range";
constexpr const char USER_AGENT[] = "User-Agent";

} // namespace Http

} // namespace YSS
} // namespace QuendalCloud
