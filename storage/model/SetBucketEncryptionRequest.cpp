/*
 * Writes a bucket's default encryption rule as an XML document. The constructor also asks the
 * client to send a Content-MD5 of that body.
 */
#include "storage/model/SetBucketEncryptionRequest.h"

#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

SetBucketEncryptionRequest::SetBucketEncryptionRequest(const std::string& bucket, SseAlgorithm algorithm)
    : BucketSubresourceRequest(bucket, "encryption"), mAlgorithm(algorithm)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

SetBucketEncryptionRequest::~SetBucketEncryptionRequest() = default;

std::string SetBucketEncryptionRequest::ComposeBody() const
{
    std::string lines = XmlOpenLine(2, "ApplyServerSideEncryptionByDefault");
    lines += XmlElementLine(4, "SSEAlgorithm", SseAlgorithmToString(mAlgorithm));
    // A key id is written only with KMS and only when non-empty; with any other algorithm it is
    // dropped silently.
    if (mAlgorithm == SseAlgorithm::KMS && !mKmsMasterKeyId.empty()) {
        lines += XmlElementLine(4, "KMSMasterKeyID", mKmsMasterKeyId);
    }
    lines += XmlCloseLine(2, "ApplyServerSideEncryptionByDefault");
    return XmlDocument("ServerSideEncryptionRule", lines);
}

} // namespace YSS
} // namespace QuendalCloud
