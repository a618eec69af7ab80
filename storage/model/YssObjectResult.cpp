/*
 * Object result. The base constructor takes the request id first; this one then reads the version
 * id from the same headers.
 */
#include "storage/model/YssObjectResult.h"

#include "storage/model/ResultHeaders.h"

namespace QuendalCloud {
namespace YSS {

YssObjectResult::YssObjectResult() = default;

YssObjectResult::YssObjectResult(const HeaderMap& headers) : YssResult(headers)
{
    ReadHeader(headers, "x-yss-version-id", mVersionId);
}

YssObjectResult::~YssObjectResult() = default;

} // namespace YSS
} // namespace QuendalCloud
