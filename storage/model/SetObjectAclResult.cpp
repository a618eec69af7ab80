/*
 * Builds the result from response headers and leaves reading them to YssObjectResult; the default
 * constructor starts empty.
 */
#include "storage/model/SetObjectAclResult.h"

namespace QuendalCloud {
namespace YSS {

SetObjectAclResult::SetObjectAclResult() = default;

SetObjectAclResult::SetObjectAclResult(const HeaderMap& headers) : YssObjectResult(headers)
{
}

SetObjectAclResult::~SetObjectAclResult() = default;

} // namespace YSS
} // namespace QuendalCloud
