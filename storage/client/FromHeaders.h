#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// R(headers): request id and version id come from the headers.
template <typename R>
struct FromHeaders
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return R(exchange.HeaderCollection());
    }
};

} // namespace YSS
} // namespace QuendalCloud
