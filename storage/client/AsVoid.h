#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/VoidResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// Nothing of the response but its request id.
struct AsVoid
{
    using Result = VoidResult;
    VoidResult operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        VoidResult result;
        result.SetRequestId(exchange.RequestId());
        return result;
    }
};

} // namespace YSS
} // namespace QuendalCloud
