/*
 * Fills a symlink result's ETag in one of two ways: from a string given directly, with its quotes
 * stripped, or from the response headers after the base has read them.
 */
#include "storage/model/CreateSymlinkResult.h"

#include "storage/foundation/StringUtils.h"
#include "storage/model/ResultHeaders.h"

namespace QuendalCloud {
namespace YSS {

CreateSymlinkResult::CreateSymlinkResult() = default;

CreateSymlinkResult::CreateSymlinkResult(const std::string& eTag) : mETag(TrimQuotes(eTag.c_str()))
{
}

CreateSymlinkResult::CreateSymlinkResult(const HeaderMap& headers) : YssObjectResult(headers)
{
    ReadETagHeader(headers, mETag);
}

CreateSymlinkResult::~CreateSymlinkResult() = default;

} // namespace YSS
} // namespace QuendalCloud
