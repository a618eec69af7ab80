/*
 * Value type for one delete marker in a version listing. It holds key, version id, last modified,
 * latest flag and owner. ReadEntryFields fills the first group, and ReadVersionFields fills the id
 * and the flag.
 */
#pragma once

#include <string>

#include "storage/model/Owner.h"

namespace QuendalCloud {
namespace YSS {

// One delete marker in a version listing.
class ListedDeleteMarker
{
public:
    ListedDeleteMarker() = default;

    // The key is already URL-decoded when the listing asked for it.
    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    const std::string& VersionId() const { return mVersionId; }
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }
    const std::string& LastModified() const { return mLastModified; }
    void SetLastModified(const std::string& lastModified) { mLastModified = lastModified; }
    bool IsLatest() const { return mIsLatest; }
    void SetIsLatest(bool isLatest) { mIsLatest = isLatest; }
    const YSS::Owner& Owner() const { return mOwner; }
    void SetOwner(const YSS::Owner& owner) { mOwner = owner; }

private:
    std::string mKey;
    std::string mVersionId;
    std::string mLastModified;
    // This stays false unless the listing sets it.
    bool mIsLatest = false;
    YSS::Owner mOwner;
};

} // namespace YSS
} // namespace QuendalCloud
