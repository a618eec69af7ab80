#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// One object to delete by version: the key and, when not empty, the version id.
class VersionedKey
{
public:
    VersionedKey() = default;
    VersionedKey(const std::string& key, const std::string& versionId) : mKey(key), mVersionId(versionId) {}

    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    const std::string& VersionId() const { return mVersionId; }
    void SetVersionId(const std::string& versionId) { mVersionId = versionId; }

private:
    std::string mKey;
    std::string mVersionId;
};

} // namespace YSS
} // namespace QuendalCloud
