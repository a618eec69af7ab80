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
    std::string body = kXmlDeclarationLine;
    body += XmlOpenLine(0, "ServerSideEncryptionRule");
    body += XmlOpenLine(2, "ApplyServerSideEncryptionByDefault");
    body += XmlElementLine(4, "SSEAlgorithm", SseAlgorithmToString(mAlgorithm));
    if (mAlgorithm == SseAlgorithm::KMS && !mKmsMasterKeyId.empty()) {
        body += XmlElementLine(4, "KMSMasterKeyID", mKmsMasterKeyId);
    }
    body += XmlCloseLine(2, "ApplyServerSideEncryptionByDefault");
    body += XmlCloseLine(0, "ServerSideEncryptionRule");
    return body;
}

} // namespace YSS
} // namespace QuendalCloud
