/*
 * Replaces a bucket's tags. The shared helpers in TagSetXml check each tag and render the Tagging
 * document, so bucket and object tagging produce the same XML.
 */
#include "storage/model/SetBucketTaggingRequest.h"

#include "storage/model/TagSetXml.h"

namespace QuendalCloud {
namespace YSS {

SetBucketTaggingRequest::SetBucketTaggingRequest(const std::string& bucket, const TagSet& tags)
    : BucketSubresourceRequest(bucket, "tagging"), mTags(tags)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketTaggingRequest::~SetBucketTaggingRequest() = default;

int SetBucketTaggingRequest::Validate() const
{
    if (const int code = BucketSubresourceRequest::Validate()) {
        return code;
    }
    // Runs only when the bucket checks pass; an empty tag set returns 0.
    return ValidateTags(mTags);
}

std::string SetBucketTaggingRequest::ComposeBody() const
{
    return TaggingBody(mTags);
}

} // namespace YSS
} // namespace QuendalCloud
