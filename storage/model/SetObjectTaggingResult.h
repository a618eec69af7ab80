#pragma once

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a change of an object's tags: the request id and version id only.
using SetObjectTaggingResult = YssObjectResult;

} // namespace YSS
} // namespace QuendalCloud
