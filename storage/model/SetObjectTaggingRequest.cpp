/*
 * Replaces an object's tags. Validate adds a limit of ten tags to the shared key and value checks,
 * and ComposeBody reuses the shared Tagging renderer.
 */
#include "storage/model/SetObjectTaggingRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/TagSetXml.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::size_t kMaxObjectTags = 10;

} // namespace

// Starts with no tags, which pass all of Validate's tag checks.
SetObjectTaggingRequest::SetObjectTaggingRequest(const std::string& bucket, const std::string& key)
    : SetObjectTaggingRequest(bucket, key, TagSet())
{
}

SetObjectTaggingRequest::SetObjectTaggingRequest(const std::string& bucket, const std::string& key,
                                                 const TagSet& tags)
    : ObjectSubresourceRequest(bucket, key, "tagging"), mTags(tags)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetObjectTaggingRequest::~SetObjectTaggingRequest() = default;

int SetObjectTaggingRequest::Validate() const
{
    if (const int code = ObjectSubresourceRequest::Validate()) {
        return code;
    }
    // The count is checked before the contents, so eleven tags with a bad key give the too-many
    // code, not the key code.
    return mTags.size() > kMaxObjectTags ? ModelErrorTooManyObjectTags : ValidateTags(mTags);
}

std::string SetObjectTaggingRequest::ComposeBody() const
{
    return TaggingBody(mTags);
}

} // namespace YSS
} // namespace QuendalCloud
