#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/ListedBucket.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// One page of the caller's buckets: root "ListAllMyBucketsResult". Any well-formed
// body counts as parsed.
class ListBucketsResult : public YssResult
{
public:
    ListBucketsResult();
    explicit ListBucketsResult(const std::string& body);
    explicit ListBucketsResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Prefix() const { return mPrefix; }
    const std::string& Marker() const { return mMarker; }
    const std::string& NextMarker() const { return mNextMarker; }
    bool IsTruncated() const { return mIsTruncated; }
    std::int32_t MaxKeys() const { return mMaxKeys; }
    // Each bucket carries the listing's owner.
    const std::vector<ListedBucket>& Buckets() const { return mBuckets; }

private:
    void Parse(const std::string& body);

    std::string mPrefix;
    std::string mMarker;
    std::string mNextMarker;
    bool mIsTruncated;
    std::int32_t mMaxKeys;
    std::vector<ListedBucket> mBuckets;
};

} // namespace YSS
} // namespace QuendalCloud
