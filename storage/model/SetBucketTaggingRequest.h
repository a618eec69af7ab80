#pragma once

#include <string>

#include "storage/model/BucketSubresourceRequests.h"
#include "storage/model/TagSet.h"

namespace QuendalCloud {
namespace YSS {

// Replaces a bucket's tags. Sent with PUT on "tagging".
class SetBucketTaggingRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketTaggingRequest(const std::string& bucket, const TagSet& tags = TagSet());
    ~SetBucketTaggingRequest() override;

    void SetTags(const TagSet& tags) { mTags = tags; }
    void AddTag(const Tag& tag) { mTags.push_back(tag); }
    const TagSet& Tags() const { return mTags; }

    // Bucket, then each key (1 to 128 bytes, 101066) and value (at most 256, 101067).
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    TagSet mTags;
};

} // namespace YSS
} // namespace QuendalCloud
