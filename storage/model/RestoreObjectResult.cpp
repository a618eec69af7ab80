/*
 * Constructs restore results, either empty or from a response's headers, leaving all header
 * reading to YssObjectResult.
 */
#include "storage/model/RestoreObjectResult.h"

namespace QuendalCloud {
namespace YSS {

RestoreObjectResult::RestoreObjectResult() = default;

RestoreObjectResult::RestoreObjectResult(const HeaderMap& headers) : YssObjectResult(headers)
{
}

RestoreObjectResult::~RestoreObjectResult() = default;

} // namespace YSS
} // namespace QuendalCloud
