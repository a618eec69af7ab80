#pragma once

#include "storage/client/Outcome.h"
#include "storage/client/YssError.h"
#include "storage/model/ListObjectVersionsRequest.h"
#include "storage/model/ListObjectVersionsResult.h"
#include "storage/model/ListObjectsRequest.h"
#include "storage/model/ListObjectsResult.h"

namespace QuendalCloud {
namespace YSS {

// The requests and return types of the bucket operations.
using ListObjectsOutcome = Outcome<YssError, ListObjectsResult>;
using ListObjectVersionsOutcome = Outcome<YssError, ListObjectVersionsResult>;

} // namespace YSS
} // namespace QuendalCloud
