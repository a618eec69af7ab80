/*
 * Builds an R from the exchange's headers and then its body, the reverse argument order of
 * FromBodyAndHeaders; the request is not used.
 */
#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// R(headers, body).
template <typename R>
struct FromHeadersAndBody
{
    using Result = R;
    R operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return R(exchange.HeaderCollection(), exchange.Payload());
    }
};

} // namespace YSS
} // namespace QuendalCloud
