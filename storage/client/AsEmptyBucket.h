#pragma once

#include "storage/client/ServiceResult.h"
#include "storage/model/ListedBucket.h"
#include "storage/model/YssRequest.h"

namespace QuendalCloud {
namespace YSS {

// Creating a bucket answers an empty bucket record, whatever the service sent.
struct AsEmptyBucket
{
    using Result = ListedBucket;
    ListedBucket operator()(const YssRequest&, const ServiceResult&) const { return ListedBucket(); }
};

} // namespace YSS
} // namespace QuendalCloud
