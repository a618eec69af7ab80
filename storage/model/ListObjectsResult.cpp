/*
 * Parses one page of a bucket's current objects from XML text or from a whole stream, with the
 * root element "ListBucketResult". Parse reads the top-level texts first. It then builds a
 * ListingText from the encoding type, collects the common prefixes, and turns each "Contents"
 * element into a ListedObject, in document order. Last, it decodes the prefix, the markers and the
 * delimiter in place.
 */
#include "storage/model/ListObjectsResult.h"

#include <tinyxml2.h>

#include "storage/model/ListingReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

ListObjectsResult::ListObjectsResult() : mIsTruncated(false), mMaxKeys(0)
{
}

ListObjectsResult::ListObjectsResult(const std::string& body) : ListObjectsResult()
{
    Parse(body);
}

ListObjectsResult::ListObjectsResult(const std::shared_ptr<std::iostream>& body) : ListObjectsResult()
{
    Parse(ReadWholeStream(body));
}

void ListObjectsResult::Parse(const std::string& body)
{
    ParseXml(body, "ListBucketResult", ParseRule::WellFormed, [this](const XMLElement& root) {
        ReadChildText(root, "Name", mName);
        ReadChildText(root, "Prefix", mPrefix);
        ReadChildText(root, "Marker", mMarker);
        ReadChildText(root, "Delimiter", mDelimiter);
        ReadChildText(root, "NextMarker", mNextMarker);
        ReadChildText(root, "EncodingType", mEncodingType);
        ReadChildPrefixBool(root, "IsTruncated", mIsTruncated);
        ReadChildInt32(root, "MaxKeys", mMaxKeys);
        // This must follow the EncodingType read, because the decoder's choice rests on that text.
        const ListingText decoded(mEncodingType);
        ReadCommonPrefixes(root, decoded, mCommonPrefixes);
        for (const XMLElement* node = root.FirstChildElement("Contents"); node != nullptr;
             node = node->NextSiblingElement("Contents")) {
            ListedObject object;
            ReadObjectFields(*node, decoded, object);
            mObjects.push_back(object);
        }
        // Name and EncodingType are not in this list and stay as sent.
        for (std::string* text : {&mDelimiter, &mMarker, &mNextMarker, &mPrefix}) {
            decoded.DecodeInPlace(*text);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
