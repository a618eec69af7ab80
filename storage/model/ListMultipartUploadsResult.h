/*
 * Holds one page of a bucket's unfinished multipart uploads. The echoed request fields, the paging
 * markers, the common prefixes and the uploads are all filled once when a body is parsed in a
 * constructor. Key-type values are decoded according to the page's EncodingType, and the getters
 * return what was parsed.
 */
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/MultipartUpload.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// One page of the unfinished multipart uploads of a bucket: root "ListMultipartUploadsResult".
class ListMultipartUploadsResult : public YssResult
{
public:
    // Empty page: zero max uploads, not truncated, empty lists.
    ListMultipartUploadsResult();
    explicit ListMultipartUploadsResult(const std::string& body);
    explicit ListMultipartUploadsResult(const std::shared_ptr<std::iostream>& body);

    const std::string& Bucket() const { return mBucket; }
    // Key markers, prefixes and upload keys are URL-decoded when the encoding type asks for it.
    const std::string& KeyMarker() const { return mKeyMarker; }
    // Not decoded, even when an encoding type is present.
    const std::string& UploadIdMarker() const { return mUploadIdMarker; }
    // Holds the raw text read from the body. Parse uses it to choose the decoding.
    const std::string& EncodingType() const { return mEncodingType; }
    // Pass to ListMultipartUploadsRequest::SetKeyMarker when IsTruncated is true.
    const std::string& NextKeyMarker() const { return mNextKeyMarker; }
    // Pass to SetUploadIdMarker together with NextKeyMarker.
    const std::string& NextUploadIdMarker() const { return mNextUploadIdMarker; }
    // Unsigned here, while the request's MaxUploads is int32.
    std::uint32_t MaxUploads() const { return mMaxUploads; }
    bool IsTruncated() const { return mIsTruncated; }
    // Decoded like the keys.
    const std::vector<std::string>& CommonPrefixes() const { return mCommonPrefixes; }
    const std::vector<MultipartUpload>& MultipartUploadList() const { return mMultipartUploadList; }

private:
    // Appends to both lists. It is called once, from a constructor.
    void Parse(const std::string& body);

    std::string mBucket;
    std::string mKeyMarker;
    std::string mUploadIdMarker;
    std::string mEncodingType;
    std::string mNextKeyMarker;
    std::string mNextUploadIdMarker;
    // Zero until parsed.
    std::uint32_t mMaxUploads;
    // Defaults to false in the default constructor, which the parsing constructors delegate to.
    bool mIsTruncated;
    std::vector<std::string> mCommonPrefixes;
    std::vector<MultipartUpload> mMultipartUploadList;
};

} // namespace YSS
} // namespace QuendalCloud
