#include "storage/model/SetBucketTaggingRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/foundation/Validators.h"
#include "storage/model/XmlWriting.h"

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
    for (const Tag& tag : mTags) {
        if (!IsValidTagKey(tag.Key())) {
            return ModelErrorInvalidTagKey;
        }
        if (!IsValidTagValue(tag.Value())) {
            return ModelErrorInvalidTagValue;
        }
    }
    return 0;
}

std::string SetBucketTaggingRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "Tagging");
    body += XmlOpenLine(2, "TagSet");
    for (const Tag& tag : mTags) {
        body += XmlOpenLine(4, "Tag");
        body += XmlElementLine(6, "Key", tag.Key());
        body += XmlElementLine(6, "Value", tag.Value());
        body += XmlCloseLine(4, "Tag");
    }
    body += XmlCloseLine(2, "TagSet");
    body += XmlCloseLine(0, "Tagging");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
