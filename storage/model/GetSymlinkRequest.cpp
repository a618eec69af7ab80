/*
 * Builds a symlink request by passing "symlink" to the object sub-resource base.
 */
#include "storage/model/GetSymlinkRequest.h"

namespace QuendalCloud {
namespace YSS {

GetSymlinkRequest::GetSymlinkRequest(const std::string& bucket, const std::string& key)
    : ObjectSubresourceRequest(bucket, key, "symlink")
{
}

GetSymlinkRequest::~GetSymlinkRequest() = default;

} // namespace YSS
} // namespace QuendalCloud
