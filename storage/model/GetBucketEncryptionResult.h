/*
 * Holds a bucket's default encryption algorithm and KMS key id, parsed once at construction from a
 * body string or from a stream read whole into a string.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// A bucket's default encryption: root "ServerSideEncryptionRule".
class GetBucketEncryptionResult : public YssResult
{
public:
    GetBucketEncryptionResult();
    explicit GetBucketEncryptionResult(const std::string& body);
    explicit GetBucketEncryptionResult(const std::shared_ptr<std::iostream>& body);

    SseAlgorithm SSEAlgorithm() const { return mAlgorithm; }
    const std::string& KMSMasterKeyID() const { return mKmsMasterKeyId; }

private:
    void Parse(const std::string& body);

    SseAlgorithm mAlgorithm;
    // Empty unless the answer gives "KMSMasterKeyID".
    std::string mKmsMasterKeyId;
};

} // namespace YSS
} // namespace QuendalCloud
