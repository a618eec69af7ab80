#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/CreateSelectObjectMetaResult.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// The select metadata of the request's object, read from the meta frames.
struct AsSelectObjectMeta
{
    using Result = CreateSelectObjectMetaResult;
    CreateSelectObjectMetaResult operator()(const YssRequest& request, const ServiceResult& exchange) const
    {
        return CreateSelectObjectMetaResult(request.Bucket(), request.Key(), exchange.RequestId(),
                                            exchange.Payload());
    }
};

} // namespace YSS
} // namespace QuendalCloud
