/*
 * Reads a bucket's default encryption, taking the algorithm and KMS key id from the
 * "ApplyServerSideEncryptionByDefault" child of the root.
 */
#include "storage/model/GetBucketEncryptionResult.h"

#include <tinyxml2.h>

#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// The algorithm is NotSet until Parse reads one.
GetBucketEncryptionResult::GetBucketEncryptionResult() : mAlgorithm(SseAlgorithm::NotSet)
{
}

GetBucketEncryptionResult::GetBucketEncryptionResult(const std::string& body) : GetBucketEncryptionResult()
{
    Parse(body);
}

GetBucketEncryptionResult::GetBucketEncryptionResult(const std::shared_ptr<std::iostream>& body)
    : GetBucketEncryptionResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketEncryptionResult::Parse(const std::string& body)
{
    ParseXml(body, "ServerSideEncryptionRule", ParseRule::RootMatch, [this](const XMLElement& root) {
        // Without this child, the algorithm stays NotSet and the key id empty.
        if (const XMLElement* rule = root.FirstChildElement("ApplyServerSideEncryptionByDefault")) {
            ReadChildEnum(*rule, "SSEAlgorithm", SseAlgorithmFromString, mAlgorithm);
            ReadChildText(*rule, "KMSMasterKeyID", mKmsMasterKeyId);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
