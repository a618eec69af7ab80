/*
 * Value type for one current object in a listing, with a getter and a setter for each field.
 * ReadObjectFields fills it. Key, last modified and owner come from the shared entry read,
 * followed by the ETag without quotes, the size, the storage class and the type. Fields the
 * element lacks keep the defaults below.
 */
#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/Owner.h"

namespace QuendalCloud {
namespace YSS {

// One current object of a listing.
class ListedObject
{
public:
    ListedObject() = default;

    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    // Holds the ETag with surrounding quotes already trimmed by ReadChildETag.
    const std::string& ETag() const { return mETag; }
    void SetETag(const std::string& eTag) { mETag = eTag; }
    std::int64_t Size() const { return mSize; }
    void SetSize(std::int64_t size) { mSize = size; }
    const std::string& LastModified() const { return mLastModified; }
    void SetLastModified(const std::string& lastModified) { mLastModified = lastModified; }
    StorageClassType StorageClass() const { return mStorageClass; }
    void SetStorageClass(StorageClassType storageClass) { mStorageClass = storageClass; }
    const std::string& Type() const { return mType; }
    void SetType(const std::string& type) { mType = type; }
    const YSS::Owner& Owner() const { return mOwner; }
    void SetOwner(const YSS::Owner& owner) { mOwner = owner; }

private:
    std::string mKey;
    std::string mETag;
    // ReadObjectFields starts from this value, so a listing without "Size" leaves 0.
    std::int64_t mSize = 0;
    std::string mLastModified;
    // A listing without "StorageClass" reads as the conversion's fallback.
    StorageClassType mStorageClass = StorageClassType::Standard;
    // The text as sent, with no conversion.
    std::string mType;
    YSS::Owner mOwner;
};

} // namespace YSS
} // namespace QuendalCloud
