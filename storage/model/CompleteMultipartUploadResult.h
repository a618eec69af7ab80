#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a completion: root "CompleteMultipartUploadResult". An empty body
// counts as parsed; a JSON reply (a callback's answer) is kept whole as Content.
class CompleteMultipartUploadResult : public YssObjectResult
{
public:
    CompleteMultipartUploadResult();
    explicit CompleteMultipartUploadResult(const std::string& body);
    // CRC-64 from "x-yss-hash-crc64ecma"; the ETag from the "ETag" header when the
    // body gave none.
    CompleteMultipartUploadResult(const std::shared_ptr<std::iostream>& body, const HeaderMap& headers);

    // Location and key are URL-decoded when the encoding type asks for it.
    const std::string& Location() const { return mLocation; }
    const std::string& Bucket() const { return mBucket; }
    const std::string& Key() const { return mKey; }
    const std::string& ETag() const { return mETag; }
    const std::string& EncodingType() const { return mEncodingType; }
    std::uint64_t CRC64() const { return mCrc64; }
    const std::shared_ptr<std::iostream>& Content() const { return mContent; }
    // True when the answer was a result document naming the stored object (its
    // key or ETag); an empty answer, or a callback's reply, names none.
    bool NamesObject() const { return mNamesObject; }

private:
    void Parse(const std::string& body);

    std::string mLocation;
    std::string mBucket;
    std::string mKey;
    std::string mETag;
    std::string mEncodingType;
    std::uint64_t mCrc64;
    bool mNamesObject = false;
    std::shared_ptr<std::iostream> mContent;
};

} // namespace YSS
} // namespace QuendalCloud
