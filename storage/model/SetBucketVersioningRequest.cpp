/*
 * Sends a versioning status as a VersioningConfiguration document with one Status element, whose
 * text comes from VersioningStatusToString. The constructor marks the request for a Content-MD5
 * header.
 */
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
    return XmlDocument("VersioningConfiguration", XmlElementLine(2, "Status", VersioningStatusToString(mStatus)));
}

} // namespace YSS
} // namespace QuendalCloud
