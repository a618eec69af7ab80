#pragma once

#include <optional>

#include "storage/client/YssError.h"

namespace QuendalCloud {
namespace YSS {

// The code and message of an operation whose result reports that it did not
// understand the response.
struct ParseFailure
{
    const char* code;
    const char* message;
};

template <typename Request, typename R>
std::optional<YssError> ParseFailureOf(const ParseFailure& failure, const Request&, const R& result)
{
    if (result.ParseDone()) {
        return std::nullopt;
    }
    return YssError(failure.code, failure.message);
}

} // namespace YSS
} // namespace QuendalCloud
