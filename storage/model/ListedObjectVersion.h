/*
 * Value type for one stored version of an object in a version listing. It has the fields of a
 * listed object plus a version id and a latest flag. ReadObjectVersion fills it: ReadObjectFields
 * sets key, last modified, owner, ETag, size, storage class and type, and then ReadVersionFields
 * sets the id and the flag. Fields the element lacks keep the defaults below.
 */
#pragma once

#include <cstdint>
#include <string>

#include "storage/foundation/EnumNames.h"
#include "storage/model/Owner.h"

namespace QuendalCloud {
namespace YSS {

// One stored version of an object in a version listing.
class ListedObjectVersion
{
public:
    ListedObjectVersion() = default;

    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    // The version id is never URL-decoded, unlike the key.
    const std::string& VersionId() const { return mVersionId; }
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }
    const std::string& ETag() const { return mETag; }
    void SetETag(const std::string& eTag) { mETag = eTag; }
    const std::string& LastModified() const { return mLastModified; }
    void SetLastModified(const std::string& lastModified) { mLastModified = lastModified; }
    StorageClassType StorageClass() const { return mStorageClass; }
    void SetStorageClass(StorageClassType storageClass) { mStorageClass = storageClass; }
    const std::string& Type() const { return mType; }
    void SetType(const std::string& type) { mType = type; }
    std::int64_t Size() const { return mSize; }
    void SetSize(std::int64_t size) { mSize = size; }
    bool IsLatest() const { return mIsLatest; }
    void SetIsLatest(bool isLatest) { mIsLatest = isLatest; }
    const YSS::Owner& Owner() const { return mOwner; }
    void SetOwner(const YSS::Owner& owner) { mOwner = owner; }

private:
    std::string mKey;
    std::string mVersionId;
    std::string mETag;
    std::string mLastModified;
    // This stays Standard when the version element has no readable storage class.
    StorageClassType mStorageClass = StorageClassType::Standard;
    std::string mType;
    // Stays 0 when "Size" is absent, because the read starts from the current value.
    std::int64_t mSize = 0;
    bool mIsLatest = false;
    YSS::Owner mOwner;
};

} // namespace YSS
} // namespace QuendalCloud
