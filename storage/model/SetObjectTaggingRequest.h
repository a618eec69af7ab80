/*
 * Declares a request that replaces an object's tags. Tags come in through the constructor, SetTags
 * or AddTag, and are checked only when Validate runs.
 */
#pragma once

#include <string>

#include "storage/model/ObjectSubresourceRequest.h"
#include "storage/model/TagSet.h"

namespace QuendalCloud {
namespace YSS {

// Replaces an object's tags. Sent with PUT.
class SetObjectTaggingRequest : public ObjectSubresourceRequest
{
public:
    SetObjectTaggingRequest(const std::string& bucket, const std::string& key);
    SetObjectTaggingRequest(const std::string& bucket, const std::string& key, const TagSet& tags);
    ~SetObjectTaggingRequest() override;

    const TagSet& Tags() const { return mTags; }
    void SetTags(const TagSet& tags) { mTags = tags; }
    // Appends with no check. Duplicates stay, and going past ten tags fails only later, in
    // Validate.
    void AddTag(const Tag& tag) { mTags.push_back(tag); }

    // The object checks, then 101065, 101066, 101067.
    int Validate() const override;
    std::string ComposeBody() const override;

private:
    TagSet mTags;
};

} // namespace YSS
} // namespace QuendalCloud
