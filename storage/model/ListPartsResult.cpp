/*
 * Parses one page of a multipart upload's part list from XML text or from a whole stream, with the
 * root element "ListPartsResult". Parse reads the upload's texts, markers, limit and truncation
 * flag. It then turns each "Part" element into a Part, in document order. Only the key is
 * URL-decoded afterwards, and only when the encoding type asks for it. Bucket and upload id stay
 * as sent. Here the truncation flag is read with ReadChildXmlBool, not the prefix-based reader the
 * object listings use.
 */
#include "storage/model/ListPartsResult.h"

#include <tinyxml2.h>

#include "storage/foundation/Encoding.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Each field starts at zero or empty, so a missing child leaves that default in the Part.
Part ReadPart(const tinyxml2::XMLElement& element)
{
    std::int32_t partNumber = 0;
    std::int64_t size = 0;
    std::uint64_t crc = 0;
    std::string lastModified;
    std::string eTag;
    ReadChildInt32(element, "PartNumber", partNumber);
    ReadChildText(element, "LastModified", lastModified);
    // Quotes are trimmed only when an ETag was read; otherwise the empty default goes into the
    // Part.
    if (ReadChildText(element, "ETag", eTag)) {
        eTag = TrimQuotes(eTag.c_str());
    }
    ReadChildInt64(element, "Size", size);
    // The CRC arrives as an unsigned 64-bit decimal under "HashCrc64ecma".
    ReadChildUint64(element, "HashCrc64ecma", crc);

    // Number and ETag go through the constructor; the rest are set afterwards.
    Part part(partNumber, eTag);
    part.SetSize(size);
    part.SetCRC64(crc);
    part.SetLastModified(lastModified);
    return part;
}

} // namespace

ListPartsResult::ListPartsResult()
    : mMaxParts(0), mPartNumberMarker(0), mNextPartNumberMarker(0), mIsTruncated(false)
{
}

ListPartsResult::ListPartsResult(const std::string& body) : ListPartsResult()
{
    Parse(body);
}

ListPartsResult::ListPartsResult(const std::shared_ptr<std::iostream>& body) : ListPartsResult()
{
    Parse(ReadWholeStream(body));
}

void ListPartsResult::Parse(const std::string& body)
{
    ParseXml(body, "ListPartsResult", ParseRule::WellFormed, [this](const tinyxml2::XMLElement& root) {
        ReadChildText(root, "EncodingType", mEncodingType);
        ReadChildText(root, "Bucket", mBucket);
        ReadChildText(root, "Key", mKey);
        ReadChildText(root, "UploadId", mUploadId);
        ReadChildUint32(root, "PartNumberMarker", mPartNumberMarker);
        ReadChildUint32(root, "NextPartNumberMarker", mNextPartNumberMarker);
        ReadChildUint32(root, "MaxParts", mMaxParts);
        ReadChildXmlBool(root, "IsTruncated", mIsTruncated);
        for (const tinyxml2::XMLElement* part = root.FirstChildElement("Part"); part != nullptr;
             part = part->NextSiblingElement("Part")) {
            mPartList.push_back(ReadPart(*part));
        }
        // The key is decoded after all reads, so the decision uses the final EncodingType text.
        if (IsUrlEncodingType(mEncodingType)) {
            mKey = UrlDecode(mKey);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
