#include "storage/model/ListObjectsResult.h"

#include <tinyxml2.h>

#include "storage/model/AclReading.h"
#include "storage/model/ListingReading.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

using tinyxml2::XMLElement;

namespace {

ListedObject ReadListedObject(const XMLElement& node, const ListingText& decoded)
{
    ListedObject object;
    std::string text;
    if (ReadChildText(node, "Key", text)) {
        object.SetKey(decoded(text));
    }
    if (ReadChildETag(node, text)) {
        object.SetETag(text);
    }
    std::int64_t size = 0;
    ReadChildInt64(node, "Size", size);
    object.SetSize(size);
    if (ReadChildText(node, "LastModified", text)) {
        object.SetLastModified(text);
    }
    StorageClassType storageClass = object.StorageClass();
    ReadChildStorageClass(node, "StorageClass", storageClass);
    object.SetStorageClass(storageClass);
    if (ReadChildText(node, "Type", text)) {
        object.SetType(text);
    }
    Owner owner;
    ReadOwner(node, owner);
    object.SetOwner(owner);
    return object;
}

} // namespace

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
        const ListingText decoded(mEncodingType);
        ReadCommonPrefixes(root, decoded, mCommonPrefixes);
        for (const XMLElement* node = root.FirstChildElement("Contents"); node != nullptr;
             node = node->NextSiblingElement("Contents")) {
            mObjects.push_back(ReadListedObject(*node, decoded));
        }
        for (std::string* text : {&mDelimiter, &mMarker, &mNextMarker, &mPrefix}) {
            decoded.DecodeInPlace(*text);
        }
    });
}

} // namespace YSS
} // namespace QuendalCloud
