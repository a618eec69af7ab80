#pragma once

#include "storage/client/FromBodyAndHeaders.h"
#include "storage/client/ServiceResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// R(body, headers), then the exchange's request id.
template <typename R>
struct FromBodyAndHeadersWithRequestId
{
    using Result = R;
    R operator()(const YssRequest& request, const ServiceResult& exchange) const
    {
        R result = FromBodyAndHeaders<R>()(request, exchange);
        result.SetRequestId(exchange.RequestId());
        return result;
    }
};

} // namespace YSS
} // namespace QuendalCloud
