/*
 * Parses one page of a bucket's version listing from XML text or from a whole stream, with the
 * root element "ListVersionsResult". Both body constructors first delegate to the default one,
 * which sets a false truncation flag and zero max keys, and then run Parse. Parse reads the page's
 * top-level texts, then builds a ListingText from the encoding type it just read. With that
 * decoder it collects the common prefixes, each "Version" into a ListedObjectVersion and each
 * "DeleteMarker" into a ListedDeleteMarker, in document order. Versions and delete markers go into
 * two separate lists, so their order relative to each other is not kept. Last, it decodes the
 * key-like top-level texts in place.
 */
#include "storage/model/ListObjectVersionsResult.h"

#include <tinyxml2.h>

#include "storage/model/ListingReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

namespace {

// The fields a version and a delete marker share beyond the key.
template <typename Entry>
void ReadVersionFields(const XMLElement& node, Entry& entry)
{
    // One scratch string serves both reads; VersionId is set only when the element has text, so an
    // entry without it keeps an empty id.
    std::string text;
    if (ReadChildText(node, "VersionId", text)) {
        entry.SetVersionId(text);
    }
    // SetIsLatest is called in every case, so the entry gets whatever the read leaves here,
    // starting from false.
    bool isLatest = false;
    ReadChildPrefixBool(node, "IsLatest", isLatest);
    entry.SetIsLatest(isLatest);
}

// A version gets the full object fields (ETag, size, storage class, type) on top of key, last
// modified and owner, then its id and latest flag.
ListedObjectVersion ReadObjectVersion(const XMLElement& node, const ListingText& decoded)
{
    ListedObjectVersion version;
    ReadObjectFields(node, decoded, version);
    ReadVersionFields(node, version);
    return version;
}

// A delete marker gets only key, last modified and owner before its id and flag; it has no ETag,
// size, storage class or type to fill.
ListedDeleteMarker ReadDeleteMarker(const XMLElement& node, const ListingText& decoded)
{
    ListedDeleteMarker marker;
    ReadEntryFields(node, decoded, marker);
    ReadVersionFields(node, marker);
    return marker;
}

} // namespace

ListObjectVersionsResult::ListObjectVersionsResult() : mIsTruncated(false), mMaxKeys(0)
{
}

ListObjectVersionsResult::ListObjectVersionsResult(const std::string& body) : ListObjectVersionsResult()
{
    Parse(body);
}

ListObjectVersionsResult::ListObjectVersionsResult(const std::shared_ptr<std::iostream>& body)
    : ListObjectVersionsResult()
{
    Parse(ReadWholeStream(body));
}

void ListObjectVersionsResult::Parse(const std::string& body)
{
    ParseXml(body, "ListVersionsResult", ParseRule::WellFormed, [this](const XMLElement& root) {
        ReadChildText(root, "Name", mName);
        ReadChildText(root, "Prefix", mPrefix);
        ReadChildText(root, "KeyMarker", mKeyMarker);
        ReadChildText(root, "NextKeyMarker", mNextKeyMarker);
        ReadChildText(root, "VersionIdMarker", mVersionIdMarker);
        ReadChildText(root, "NextVersionIdMarker", mNextVersionIdMarker);
        ReadChildText(root, "Delimiter", mDelimiter);
        ReadChildText(root, "EncodingType", mEncodingType);
        ReadChildPrefixBool(root, "IsTruncated", mIsTruncated);
        ReadChildInt32(root, "MaxKeys", mMaxKeys);
        // This must come after EncodingType is read. Built any earlier, the decoder would not know
        // the page's encoding.
        const ListingText decoded(mEncodingType);
        ReadCommonPrefixes(root, decoded, mCommonPrefixes);
        for (const XMLElement* node = root.FirstChildElement("Version"); node != nullptr;
             node = node->NextSiblingElement("Version")) {
            mObjectVersions.push_back(ReadObjectVersion(*node, decoded));
        }
        for (const XMLElement* node = root.FirstChildElement("DeleteMarker"); node != nullptr;
             node = node->NextSiblingElement("DeleteMarker")) {
            mDeleteMarkers.push_back(ReadDeleteMarker(*node, decoded));
        }
        // Version id markers, Name and EncodingType are left out of this loop, so they stay
        // exactly as sent.
        for (std::string* text : {&mDelimiter, &mKeyMarker, &mNextKeyMarker, &mPrefix}) {
            decoded.DecodeInPlace(*text);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
