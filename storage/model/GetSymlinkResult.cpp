/*
 * Holds a symlink's target and ETag, either given directly or read from the response headers.
 */
#include "storage/model/GetSymlinkResult.h"

#include "storage/model/ResultHeaders.h"

namespace QuendalCloud {
namespace YSS {

GetSymlinkResult::GetSymlinkResult() = default;

// Passes no headers to the base, so no request id or version id is read.
GetSymlinkResult::GetSymlinkResult(const std::string& symlinkTarget, const std::string& eTag)
    : mSymlinkTarget(symlinkTarget), mETag(eTag)
{
}

GetSymlinkResult::GetSymlinkResult(const HeaderMap& headers) : YssObjectResult(headers)
{
    ReadHeader(headers, "x-yss-symlink-target", mSymlinkTarget);
    ReadETagHeader(headers, mETag);
}

GetSymlinkResult::~GetSymlinkResult() = default;

} // namespace YSS
} // namespace QuendalCloud
