#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// R(body), then the exchange's request id.
template <typename R>
struct FromBody
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        R result(exchange.Payload());
        result.SetRequestId(exchange.RequestId());
        return result;
    }
};

} // namespace YSS
} // namespace QuendalCloud
