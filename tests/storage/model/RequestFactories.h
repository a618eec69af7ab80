/*
 * Shared helpers for request tests: the bucket name, the XML declaration text, an XML Content-Type
 * header map, and factories that build requests. Each factory returns a std::function that
 * constructs a fresh Request from the captured arguments, runs the setup callable on it, and
 * returns it as an owning YssRequest pointer. OnObject and OnBucket supply the default bucket and
 * key, and kNothing is the setup that changes nothing.
 */
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "storage/foundation/HeaderMap.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

constexpr const char kBucket[] = "my-bucket";
constexpr const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const HeaderMap kXmlType{{"Content-Type", "application/xml"}};

inline HeaderMap XmlPlus(HeaderMap headers)
{
    // Overwrites any Content-Type already in the map, so a caller's own value is replaced rather
    // than duplicated.
    headers["Content-Type"] = "application/xml";
    return headers;
}

// A factory that builds the request with `args` and lets `setup` adjust it.
template <typename Request, typename Setup, typename... Args>
std::function<std::unique_ptr<YssRequest>()> Make(Setup setup, Args... args)
{
    // Capturing by value keeps the setup and arguments alive inside the function, so each call
    // builds a new, independent request.
    return [=] {
        auto request = std::make_unique<Request>(args...);
        setup(*request);
        return std::unique_ptr<YssRequest>(std::move(request));
    };
}

template <typename Request, typename Setup>
std::function<std::unique_ptr<YssRequest>()> OnObject(Setup setup, const char* key = "file.txt")
{
    return Make<Request>(setup, kBucket, key);
}

template <typename Request, typename Setup>
std::function<std::unique_ptr<YssRequest>()> OnBucket(Setup setup, const char* bucket = kBucket)
{
    return Make<Request>(setup, bucket);
}

// The auto parameter lets one no-op setup serve every request type.
const auto kNothing = [](auto&) {};

// A fresh stream holding the text.
inline std::shared_ptr<std::iostream> TextStream(const std::string& text)
{
    // Each call makes its own stream that reads from the start of the text, so two bodies never
    // share a read position.
    return std::make_shared<std::stringstream>(text);
}

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
