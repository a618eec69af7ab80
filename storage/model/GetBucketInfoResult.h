/*
 * Describes one bucket: location, name, creation date, both endpoints, storage class and owner are
 * forwarded from an embedded ListedBucket. ACL, redundancy type, comment, encryption algorithm,
 * KMS key id and versioning are kept in fields of their own. The object is built empty, from body
 * text or from a stream. Parse is private and every getter is const, so once built it cannot be
 * changed from outside.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ListedBucket.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// What the service knows of one bucket: root "BucketInfo", all fields from its
// first "Bucket" child.
class GetBucketInfoResult : public YssResult
{
public:
    GetBucketInfoResult();
    explicit GetBucketInfoResult(const std::string& body);
    explicit GetBucketInfoResult(const std::shared_ptr<std::iostream>& body);

    // The string getters return references into this object that stay valid only while the result
    // lives, so copy them to keep them longer.
    const std::string& Location() const { return mBucket.Location(); }
    const std::string& Name() const { return mBucket.Name(); }
    const std::string& CreationDate() const { return mBucket.CreationDate(); }
    const std::string& IntranetEndpoint() const { return mBucket.IntranetEndpoint(); }
    const std::string& ExtranetEndpoint() const { return mBucket.ExtranetEndpoint(); }
    StorageClassType StorageClass() const { return mBucket.StorageClass(); }
    AclType Acl() const { return mAcl; }
    const YSS::Owner& Owner() const { return mBucket.Owner(); }
    RedundancyType DataRedundancyType() const { return mDataRedundancyType; }
    const std::string& Comment() const { return mComment; }
    SseAlgorithm SSEAlgorithm() const { return mSseAlgorithm; }
    const std::string& KMSMasterKeyID() const { return mKmsMasterKeyId; }
    YSS::VersioningStatus Versioning() const { return mVersioning; }

private:
    void Parse(const std::string& body);

    ListedBucket mBucket;
    AclType mAcl;
    RedundancyType mDataRedundancyType;
    std::string mComment;
    SseAlgorithm mSseAlgorithm;
    std::string mKmsMasterKeyId;
    YSS::VersioningStatus mVersioning;
};

} // namespace YSS
} // namespace QuendalCloud
