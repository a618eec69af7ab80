#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/model/AclReading.h"
#include "storage/model/ListedBucket.h"
#include "storage/model/XmlReading.h"

namespace tinyxml2 {
class XMLElement;
}

namespace QuendalCloud {
namespace YSS {

// What the listings share: key-like texts decoded only when the listing's
// encoding type asks for it.
class ListingText
{
public:
    explicit ListingText(const std::string& encodingType);

    std::string operator()(const std::string& text) const;
    void DecodeInPlace(std::string& text) const;

private:
    bool mDecode;
};

// Appends the "Prefix" text of every "CommonPrefixes" under root, decoded as asked;
// an element without such text adds nothing.
void ReadCommonPrefixes(const tinyxml2::XMLElement& root, const ListingText& decoded,
                        std::vector<std::string>& prefixes);

// "ETag" without its surrounding quotes; false (and `out` kept) without text.
bool ReadChildETag(const tinyxml2::XMLElement& parent, std::string& out);

// The fields every listed entry has, delete markers included: "Key" (decoded as
// asked), "LastModified" and "Owner".
template <typename Entry>
void ReadEntryFields(const tinyxml2::XMLElement& node, const ListingText& decoded, Entry& entry);

// The entry fields, then those a listed object and a listed version add: "ETag"
// unquoted, "Size", "StorageClass" and "Type".
template <typename Entry>
void ReadObjectFields(const tinyxml2::XMLElement& node, const ListingText& decoded, Entry& entry);

// "CreationDate", the endpoints, "Location", "Name" and "StorageClass" of a bucket
// element; fields without text keep their value.
void ReadBucketFields(const tinyxml2::XMLElement& node, ListedBucket& bucket);

template <typename Entry>
void ReadEntryFields(const tinyxml2::XMLElement& node, const ListingText& decoded, Entry& entry)
{
    std::string text;
    if (ReadChildText(node, "Key", text)) {
        entry.SetKey(decoded(text));
    }
    if (ReadChildText(node, "LastModified", text)) {
        entry.SetLastModified(text);
    }
    Owner owner;
    ReadOwner(node, owner);
    entry.SetOwner(owner);
}

template <typename Entry>
void ReadObjectFields(const tinyxml2::XMLElement& node, const ListingText& decoded, Entry& entry)
{
    ReadEntryFields(node, decoded, entry);
    std::string text;
    if (ReadChildETag(node, text)) {
        entry.SetETag(text);
    }
    std::int64_t size = entry.Size();
    ReadChildInt64(node, "Size", size);
    entry.SetSize(size);
    StorageClassType storageClass = entry.StorageClass();
    ReadChildEnum(node, "StorageClass", StorageClassFromString, storageClass);
    entry.SetStorageClass(storageClass);
    if (ReadChildText(node, "Type", text)) {
        entry.SetType(text);
    }
}

} // namespace YSS
} // namespace QuendalCloud
