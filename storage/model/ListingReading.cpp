/*
 * Shared readers for the listing parsers. ListingText decides once, from the encoding type,
 * whether key-like texts get URL-decoded. Its call operator returns the decoded or the untouched
 * copy, and DecodeInPlace writes that result back. ReadCommonPrefixes, the entry readers and
 * ReadBucketFields each read only child elements and update a field only when its child has text.
 */
#include "storage/model/ListingReading.h"

#include <tinyxml2.h>

#include "storage/foundation/Encoding.h"
#include "storage/foundation/StringUtils.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

// The decision is taken once here, so later changes to the type text do not affect this decoder.
ListingText::ListingText(const std::string& encodingType) : mDecode(IsUrlEncodingType(encodingType))
{
}

std::string ListingText::operator()(const std::string& text) const
{
    // Either branch returns a new string; the argument itself is never changed.
    return mDecode ? UrlDecode(text) : text;
}

void ListingText::DecodeInPlace(std::string& text) const
{
    text = (*this)(text);
}

void ReadCommonPrefixes(const XMLElement& root, const ListingText& decoded, std::vector<std::string>& prefixes)
{
    for (const XMLElement* node = root.FirstChildElement("CommonPrefixes"); node != nullptr;
         node = node->NextSiblingElement("CommonPrefixes")) {
        std::string prefix;
        if (ReadChildText(*node, "Prefix", prefix)) {
            prefixes.push_back(decoded(prefix));
        }
    }
}

bool ReadChildETag(const XMLElement& parent, std::string& out)
{
    if (!ReadChildText(parent, "ETag", out)) {
        return false;
    }
    // Quotes are trimmed only after a successful read.
    out = TrimQuotes(out.c_str());
    return true;
}

// The bucket fields a listing and a bucket's info share.
void ReadBucketFields(const XMLElement& node, ListedBucket& bucket)
{
    // Each setter runs only when its read succeeded, so a leftover value from an earlier field is
    // never stored.
    std::string text;
    if (ReadChildText(node, "CreationDate", text)) {
        bucket.SetCreationDate(text);
    }
    if (ReadChildText(node, "ExtranetEndpoint", text)) {
        bucket.SetExtranetEndpoint(text);
    }
    if (ReadChildText(node, "IntranetEndpoint", text)) {
        bucket.SetIntranetEndpoint(text);
    }
    if (ReadChildText(node, "Location", text)) {
        bucket.SetLocation(text);
    }
    if (ReadChildText(node, "Name", text)) {
        bucket.SetName(text);
    }
    // The current value goes in as the fallback, so a missing or unreadable "StorageClass" keeps
    // it.
    StorageClassType storageClass = bucket.StorageClass();
    ReadChildEnum(node, "StorageClass", StorageClassFromString, storageClass);
    bucket.SetStorageClass(storageClass);
}

} // namespace YSS
} // namespace QuendalCloud
