#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/ListedObject.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// One page of a bucket's current objects: root "ListBucketResult". Any well-formed
// body counts as parsed.
class ListObjectsResult : public YssResult
{
public:
    ListObjectsResult();
    explicit ListObjectsResult(const std::string& body);
    explicit ListObjectsResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Name() const { return mName; }
    // Prefix, markers, delimiter, common prefixes and keys are URL-decoded when the
    // encoding type asks for it.
    const std::string& Prefix() const { return mPrefix; }
    const std::string& Marker() const { return mMarker; }
    const std::string& Delimiter() const { return mDelimiter; }
    const std::string& NextMarker() const { return mNextMarker; }
    const std::string& EncodingType() const { return mEncodingType; }
    bool IsTruncated() const { return mIsTruncated; }
    std::int32_t MaxKeys() const { return mMaxKeys; }
    const std::vector<std::string>& CommonPrefixes() const { return mCommonPrefixes; }
    const std::vector<ListedObject>& Objects() const { return mObjects; }

private:
    void Parse(const std::string& body);

    std::string mName;
    std::string mPrefix;
    std::string mMarker;
    std::string mDelimiter;
    std::string mNextMarker;
    std::string mEncodingType;
    bool mIsTruncated;
    std::int32_t mMaxKeys;
    std::vector<std::string> mCommonPrefixes;
    std::vector<ListedObject> mObjects;
};

} // namespace YSS
} // namespace QuendalCloud
