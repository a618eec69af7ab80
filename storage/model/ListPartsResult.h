#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/PartList.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// One page of the parts of a multipart upload: root "ListPartsResult". Counts as
// parsed for any well-formed document.
class ListPartsResult : public YssResult
{
public:
    ListPartsResult();
    explicit ListPartsResult(const std::string& body);
    explicit ListPartsResult(const std::shared_ptr<std::iostream>& body);

    const std::string& UploadId() const { return mUploadId; }
    const std::string& Bucket() const { return mBucket; }
    // URL-decoded when the encoding type asks for it.
    const std::string& Key() const { return mKey; }
    const std::string& EncodingType() const { return mEncodingType; }
    std::uint32_t MaxParts() const { return mMaxParts; }
    std::uint32_t PartNumberMarker() const { return mPartNumberMarker; }
    std::uint32_t NextPartNumberMarker() const { return mNextPartNumberMarker; }
    bool IsTruncated() const { return mIsTruncated; }
    // In document order; ETags without their quotes.
    const YSS::PartList& PartList() const { return mPartList; }

private:
    void Parse(const std::string& body);

    std::string mUploadId;
    std::uint32_t mMaxParts;
    std::uint32_t mPartNumberMarker;
    std::uint32_t mNextPartNumberMarker;
    std::string mEncodingType;
    std::string mKey;
    std::string mBucket;
    bool mIsTruncated;
    YSS::PartList mPartList;
};

} // namespace YSS
} // namespace QuendalCloud
