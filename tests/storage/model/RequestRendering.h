#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "storage/foundation/HeaderMap.h"
#include "storage/foundation/ParameterMap.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// One row of a request table: what the request must render and what Validate says.
struct RequestCase
{
    std::string name;
    std::function<std::unique_ptr<YssRequest>()> make;
    ParameterMap parameters;
    HeaderMap headers;
    // Empty means the request has no body stream at all.
    std::string body;
    int validate;
};

inline std::ostream& operator<<(std::ostream& out, const RequestCase& c)
{
    return out << c.name;
}

// The whole remaining content of a stream, read without moving the caller's copy.
std::string StreamText(const std::shared_ptr<std::iostream>& stream);

constexpr const char kBucket[] = "my-bucket";
const HeaderMap kXmlType{{"Content-Type", "application/xml"}};

// A fresh stream holding the text.
inline std::shared_ptr<std::iostream> TextStream(const std::string& text)
{
    return std::make_shared<std::stringstream>(text);
}

// A factory that builds the request with `args` and lets `setup` adjust it.
template <typename Request, typename Setup, typename... Args>
std::function<std::unique_ptr<YssRequest>()> Make(Setup setup, Args... args)
{
    return [=] {
        auto request = std::make_unique<Request>(args...);
        setup(*request);
        return std::unique_ptr<YssRequest>(std::move(request));
    };
}

const auto kNothing = [](auto&) {};

class RequestRendering : public ::testing::TestWithParam<RequestCase>
{
};

inline std::string CaseName(const ::testing::TestParamInfo<RequestCase>& info)
{
    return info.param.name;
}

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
