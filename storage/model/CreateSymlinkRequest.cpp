/*
 * Builds the symlink PUT on the "symlink" subresource. Metadata and tagging live in an ObjectMeta
 * copied at construction, and the target travels in its own header. Validate adds a key check on
 * the target to the base checks.
 */
#include "storage/model/CreateSymlinkRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"

namespace QuendalCloud {
namespace YSS {

CreateSymlinkRequest::CreateSymlinkRequest(const std::string& bucket, const std::string& key)
    : CreateSymlinkRequest(bucket, key, ObjectMeta())
{
}

CreateSymlinkRequest::CreateSymlinkRequest(const std::string& bucket, const std::string& key,
                                           const ObjectMeta& meta)
    : ObjectSubresourceRequest(bucket, key, "symlink"), mMetaData(meta)
{
}

CreateSymlinkRequest::~CreateSymlinkRequest() = default;

void CreateSymlinkRequest::SetTagging(const std::string& tagging)
{
    mMetaData.AddHeader("x-yss-tagging", tagging);
}

int CreateSymlinkRequest::Validate() const
{
    const int code = ObjectSubresourceRequest::Validate();
    if (code != 0) {
        return code;
    }
    return IsValidObjectKey(mTarget) ? 0 : ModelErrorInvalidObjectKey;
}

HeaderMap CreateSymlinkRequest::ExtraHeaders() const
{
    HeaderMap headers = MetadataHeaders(mMetaData, false);
    // Set after the metadata headers, so mTarget replaces any target header placed in the
    // metadata.
    headers["x-yss-symlink-target"] = mTarget;
    return headers;
}

} // namespace YSS
} // namespace QuendalCloud
