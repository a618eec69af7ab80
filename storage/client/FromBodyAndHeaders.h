/*
 * Builds an R by passing the exchange's body and then its headers to R's constructor; the request
 * is not used.
 */
#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// R(body, headers).
template <typename R>
struct FromBodyAndHeaders
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return R(exchange.Payload(), exchange.HeaderCollection());
    }
};

} // namespace YSS
} // namespace QuendalCloud
