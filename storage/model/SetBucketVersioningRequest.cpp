#include "storage/model/SetBucketVersioningRequest.h"

#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

SetBucketVersioningRequest::SetBucketVersioningRequest(const std::string& bucket, VersioningStatus status)
    : BucketSubresourceRequest(bucket, "versioning"), mStatus(status)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketVersioningRequest::~SetBucketVersioningRequest() = default;

std::string SetBucketVersioningRequest::ComposeBody() const
{
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "VersioningConfiguration");
    body += XmlElementLine(2, "Status", VersioningStatusToString(mStatus));
    body += XmlCloseLine(0, "VersioningConfiguration");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
