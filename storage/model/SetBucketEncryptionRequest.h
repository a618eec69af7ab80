#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/BucketSubresourceRequests.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's default server-side encryption. Sent with PUT on "encryption".
class SetBucketEncryptionRequest : public BucketSubresourceRequest
{
public:
    explicit SetBucketEncryptionRequest(const std::string& bucket, SseAlgorithm algorithm = SseAlgorithm::AES256);
    ~SetBucketEncryptionRequest() override;

    void SetSSEAlgorithm(SseAlgorithm algorithm) { mAlgorithm = algorithm; }
    // Only written with KMS.
    void SetKMSMasterKeyID(const std::string& keyId) { mKmsMasterKeyId = keyId; }
    SseAlgorithm SSEAlgorithm() const { return mAlgorithm; }
    const std::string& KMSMasterKeyID() const { return mKmsMasterKeyId; }

    std::string ComposeBody() const override;

private:
    SseAlgorithm mAlgorithm;
    std::string mKmsMasterKeyId;
};

} // namespace YSS
} // namespace QuendalCloud
