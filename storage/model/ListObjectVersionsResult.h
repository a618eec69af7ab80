#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/ListedDeleteMarker.h"
#include "storage/model/ListedObjectVersion.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// One page of a bucket's versions and delete markers: root "ListVersionsResult".
// Any well-formed body counts as parsed.
class ListObjectVersionsResult : public YssResult
{
public:
    ListObjectVersionsResult();
    explicit ListObjectVersionsResult(const std::string& body);
    explicit ListObjectVersionsResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Name() const { return mName; }
    // Prefix, key markers, delimiter, common prefixes and keys are URL-decoded when
    // the encoding type asks for it; version ids never are.
    const std::string& Prefix() const { return mPrefix; }
    const std::string& KeyMarker() const { return mKeyMarker; }
    const std::string& NextKeyMarker() const { return mNextKeyMarker; }
    const std::string& VersionIdMarker() const { return mVersionIdMarker; }
    const std::string& NextVersionIdMarker() const { return mNextVersionIdMarker; }
    const std::string& Delimiter() const { return mDelimiter; }
    const std::string& EncodingType() const { return mEncodingType; }
    bool IsTruncated() const { return mIsTruncated; }
    std::int32_t MaxKeys() const { return mMaxKeys; }
    const std::vector<std::string>& CommonPrefixes() const { return mCommonPrefixes; }
    const std::vector<ListedObjectVersion>& ObjectVersions() const { return mObjectVersions; }
    const std::vector<ListedDeleteMarker>& DeleteMarkers() const { return mDeleteMarkers; }

private:
    void Parse(const std::string& body);

    std::string mName;
    std::string mPrefix;
    std::string mKeyMarker;
    std::string mNextKeyMarker;
    std::string mVersionIdMarker;
    std::string mNextVersionIdMarker;
    std::string mDelimiter;
    std::string mEncodingType;
    bool mIsTruncated;
    std::int32_t mMaxKeys;
    std::vector<std::string> mCommonPrefixes;
    std::vector<ListedObjectVersion> mObjectVersions;
    std::vector<ListedDeleteMarker> mDeleteMarkers;
};

} // namespace YSS
} // namespace QuendalCloud
