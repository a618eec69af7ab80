#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "storage/foundation/HeaderMap.h"
#include "storage/foundation/ParameterMap.h"
#include "storage/model/YssRequest.h"
#include "tests/storage/model/RequestFactories.h"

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
