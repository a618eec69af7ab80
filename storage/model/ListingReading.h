#pragma once

#include <string>
#include <vector>

#include "storage/foundation/EnumNames.h"
#include "storage/model/ListedBucket.h"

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

// "StorageClass" through StorageClassFromString; `out` keeps its value without text.
void ReadChildStorageClass(const tinyxml2::XMLElement& parent, const char* name, StorageClassType& out);

// "ETag" without its surrounding quotes; false (and `out` kept) without text.
bool ReadChildETag(const tinyxml2::XMLElement& parent, std::string& out);

// "CreationDate", the endpoints, "Location", "Name" and "StorageClass" of a bucket
// element; fields without text keep their value.
void ReadBucketFields(const tinyxml2::XMLElement& node, ListedBucket& bucket);

} // namespace YSS
} // namespace QuendalCloud
