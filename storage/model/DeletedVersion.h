/*
 * One deleted entry's key, version id, delete-marker version id and marker flag, filled field by
 * field through setters.
 */
#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// One entry of a delete-versions answer.
class DeletedVersion
{
public:
    DeletedVersion() = default;

    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    const std::string& VersionId() const { return mVersionId; }
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }
    const std::string& DeleteMarkerVersionId() const { return mDeleteMarkerVersionId; }
    void SetDeleteMarkerVersionId(const std::string& versionId) { mDeleteMarkerVersionId = versionId; }
    bool DeleteMarker() const { return mDeleteMarker; }
    void SetDeleteMarker(bool deleteMarker) { mDeleteMarker = deleteMarker; }

private:
    // A field that is never set keeps its default: empty strings and a false marker.
    std::string mKey;
    std::string mVersionId;
    std::string mDeleteMarkerVersionId;
    bool mDeleteMarker = false;
};

} // namespace YSS
} // namespace QuendalCloud
