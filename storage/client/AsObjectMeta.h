#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// The object's metadata from the response headers.
struct AsObjectMeta
{
    using Result = ObjectMeta;
    ObjectMeta operator()(const YssRequest&, const ServiceResult& exchange) const
    {
        return ObjectMeta(exchange.HeaderCollection());
    }
};

} // namespace YSS
} // namespace QuendalCloud
