/*
 * Reads a bucket information answer. Every field comes from the "Bucket" child of the root: its
 * general fields, its owner, its ACL grant, redundancy type, comment, encryption rule and
 * versioning.
 */
#include "storage/model/GetBucketInfoResult.h"

#include <tinyxml2.h>

#include "storage/model/AclReading.h"
#include "storage/model/ListingReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// Every enum starts at a default or NotSet value, so fields missing from the answer keep these
// values.
GetBucketInfoResult::GetBucketInfoResult()
    : mAcl(AclType::Default),
      mDataRedundancyType(RedundancyType::NotSet),
      mSseAlgorithm(SseAlgorithm::NotSet),
      mVersioning(YSS::VersioningStatus::NotSet)
{
}

GetBucketInfoResult::GetBucketInfoResult(const std::string& body) : GetBucketInfoResult()
{
    Parse(body);
}

GetBucketInfoResult::GetBucketInfoResult(const std::shared_ptr<std::iostream>& body) : GetBucketInfoResult()
{
    Parse(ReadWholeStream(body));
}

void GetBucketInfoResult::Parse(const std::string& body)
{
    ParseXml(body, "BucketInfo", ParseRule::RootMatch, [this](const XMLElement& root) {
        const XMLElement* bucket = root.FirstChildElement("Bucket");
        // Without a "Bucket" element nothing is read and every field keeps its constructor value.
        if (bucket == nullptr) {
            return;
        }
        ReadBucketFields(*bucket, mBucket);
        YSS::Owner owner;
        // The owner is read into a local and then stored through SetOwner, so a bucket with no
        // owner data gets a default Owner.
        ReadOwner(*bucket, owner);
        mBucket.SetOwner(owner);
        ReadGrantAcl(*bucket, mAcl);
        ReadChildEnum(*bucket, "DataRedundancyType", DataRedundancyTypeFromString, mDataRedundancyType);
        ReadChildText(*bucket, "Comment", mComment);
        // The encryption rule here sits directly under "Bucket" and its fields are read from it,
        // with no "ApplyServerSideEncryptionByDefault" level as the encryption answer uses.
        if (const XMLElement* rule = bucket->FirstChildElement("ServerSideEncryptionRule")) {
            ReadChildEnum(*rule, "SSEAlgorithm", SseAlgorithmFromString, mSseAlgorithm);
            ReadChildText(*rule, "KMSMasterKeyID", mKmsMasterKeyId);
        }
        ReadChildEnum(*bucket, "Versioning", VersioningStatusFromString, mVersioning);
    });
}

} // namespace YSS
} // namespace QuendalCloud
