#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/GetObjectResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// The request's object: its bucket and key, the body stream and the headers.
struct AsObject
{
    using Result = GetObjectResult;
    GetObjectResult operator()(const YssRequest& request, const ServiceResult& exchange) const
    {
        return GetObjectResult(request.Bucket(), request.Key(), exchange.Payload(),
                               exchange.HeaderCollection());
    }
};

} // namespace YSS
} // namespace QuendalCloud
