#pragma once

#include <optional>

#include "storage/client/YssError.h"

namespace QuendalCloud {
namespace YSS {

// An operation whose result is never checked.
struct NoParseCheck
{
};

template <typename Request, typename R>
std::optional<YssError> ParseFailureOf(const NoParseCheck&, const Request&, const R&)
{
    return std::nullopt;
}

} // namespace YSS
} // namespace QuendalCloud
