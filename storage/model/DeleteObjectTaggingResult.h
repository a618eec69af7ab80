#pragma once

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to the removal of an object's tags: the request id and version id only.
using DeleteObjectTaggingResult = YssObjectResult;

} // namespace YSS
} // namespace QuendalCloud
