#pragma once

#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/InventoryEncryption.h"

namespace QuendalCloud {
namespace YSS {

// The bucket inventory files go to, and how they are written.
class InventoryBucketDestination
{
public:
    InventoryBucketDestination() = default;

    InventoryFormat Format() const { return mFormat; }
    void SetFormat(InventoryFormat format) { mFormat = format; }
    const std::string& AccountId() const { return mAccountId; }
    void SetAccountId(const std::string& accountId) { mAccountId = accountId; }
    const std::string& RoleArn() const { return mRoleArn; }
    void SetRoleArn(const std::string& roleArn) { mRoleArn = roleArn; }
    // The bucket's name; it goes on the wire as its ARN.
    const std::string& Bucket() const { return mBucket; }
    void SetBucket(const std::string& bucket) { mBucket = bucket; }
    const std::string& Prefix() const { return mPrefix; }
    void SetPrefix(const std::string& prefix) { mPrefix = prefix; }
    const InventoryEncryption& Encryption() const { return mEncryption; }
    void SetEncryption(const InventoryEncryption& encryption) { mEncryption = encryption; }

private:
    InventoryFormat mFormat = InventoryFormat::NotSet;
    std::string mAccountId;
    std::string mRoleArn;
    std::string mBucket;
    std::string mPrefix;
    InventoryEncryption mEncryption;
};

} // namespace YSS
} // namespace QuendalCloud
