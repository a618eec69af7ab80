/*
 * Parses a bucket-listing page. It reads the paging fields from the root, then reads the owner
 * once at root level. Each bucket entry under "Buckets" is read and given a copy of that owner.
 */
#include "storage/model/ListBucketsResult.h"

#include <tinyxml2.h>

#include "storage/model/AclReading.h"
#include "storage/model/ListingReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

ListBucketsResult::ListBucketsResult() : mIsTruncated(false), mMaxKeys(0)
{
}

ListBucketsResult::ListBucketsResult(const std::string& body) : ListBucketsResult()
{
    Parse(body);
}

ListBucketsResult::ListBucketsResult(const std::shared_ptr<std::iostream>& body) : ListBucketsResult()
{
    Parse(ReadWholeStream(body));
}

void ListBucketsResult::Parse(const std::string& body)
{
    // Uses the WellFormed rule, unlike the other listings here, which use RootMatch.
    ParseXml(body, "ListAllMyBucketsResult", ParseRule::WellFormed, [this](const XMLElement& root) {
        ReadChildText(root, "Prefix", mPrefix);
        ReadChildText(root, "Marker", mMarker);
        ReadChildInt32(root, "MaxKeys", mMaxKeys);
        ReadChildPrefixBool(root, "IsTruncated", mIsTruncated);
        ReadChildText(root, "NextMarker", mNextMarker);
        // The owner is read once per page and set on every bucket, so all buckets in a page share
        // the same owner.
        Owner owner;
        ReadOwner(root, owner);
        // With no "Buckets" element the loop starts at null and the list stays empty.
        const XMLElement* buckets = root.FirstChildElement("Buckets");
        // The first "Bucket" and every element after it, whatever its name.
        for (const XMLElement* node = buckets ? buckets->FirstChildElement("Bucket")
            : nullptr; node != nullptr;
             node = node->NextSiblingElement()) {
            ListedBucket bucket;
            ReadBucketFields(*node, bucket);
            // Overwrites any owner set by ReadBucketFields.
            bucket.SetOwner(owner);
            mBuckets.push_back(bucket);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
