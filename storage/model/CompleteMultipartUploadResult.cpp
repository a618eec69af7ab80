/*
 * Parses the answer to a multipart completion from its body and headers. With a JSON Content-Type
 * the body stream is kept untouched; otherwise the whole stream is read and parsed as XML. The
 * headers then supply the CRC-64 and, when the body gave none, the ETag.
 */
#include "storage/model/CompleteMultipartUploadResult.h"

#include <tinyxml2.h>

#include "storage/foundation/Encoding.h"
#include "storage/foundation/HttpTypes.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/ResultHeaders.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

namespace {

bool IsJsonReply(const HeaderMap& headers)
{
    auto it = headers.find(Http::CONTENT_TYPE);
    // The lowered value must equal "application/json" exactly, so "application/json;
    // charset=utf-8" is treated as XML.
    return it != headers.end() && ToLower(it->second.c_str()) == "application/json";
}

} // namespace

CompleteMultipartUploadResult::CompleteMultipartUploadResult() : mCrc64(0)
{
}

CompleteMultipartUploadResult::CompleteMultipartUploadResult(const std::string& body)
    : CompleteMultipartUploadResult()
{
    // Built without headers, so only the body can fill the fields.
    Parse(body);
}

CompleteMultipartUploadResult::CompleteMultipartUploadResult(const std::shared_ptr<std::iostream>& body,
                                                             const HeaderMap& headers)
    : YssObjectResult(headers), mCrc64(0)
{
    if (IsJsonReply(headers)) {
        mContent = body;
        SetParseDone(true);
    } else {
        Parse(ReadWholeStream(body));
    }
    ReadUint64Header(headers, "x-yss-hash-crc64ecma", mCrc64);
    // Checked after parsing, so an ETag from the body takes precedence over the header.
    if (mETag.empty()) {
        ReadETagHeader(headers, mETag);
    }
}

void CompleteMultipartUploadResult::Parse(const std::string& body)
{
    if (body.empty()) {
        SetParseDone(true);
        return;
    }
    ParseXml(body, "CompleteMultipartUploadResult", ParseRule::RootMatch, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "EncodingType", mEncodingType);
        ReadChildText(root, "Bucket", mBucket);
        ReadChildText(root, "Location", mLocation);
        ReadChildText(root, "Key", mKey);
        ReadChildText(root, "ETag", mETag);
        // Decoding runs after all fields are read, so it sees the final encoding type; Bucket and
        // ETag are not decoded.
        if (IsUrlEncodingType(mEncodingType)) {
            mLocation = UrlDecode(mLocation);
            mKey = UrlDecode(mKey);
        }
        mNamesObject = !mKey.empty() || !mETag.empty();
    });
}

} // namespace YSS
} // namespace QuendalCloud
