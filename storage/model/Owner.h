/*
 * Holds the id and display name of a bucket's or object's owner as two plain strings. Both are
 * empty after default construction, and the setters overwrite them with no checks.
 */
#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// The owner of a bucket or object.
class Owner
{
public:
    Owner() = default;
    Owner(const std::string& id, const std::string& displayName) : mId(id), mDisplayName(displayName) {}

    const std::string& Id() const { return mId; }
    void SetId(const std::string& id) { mId = id; }
    const std::string& DisplayName() const { return mDisplayName; }
    void SetDisplayName(const std::string& displayName) { mDisplayName = displayName; }

private:
    std::string mId;
    std::string mDisplayName;
};

} // namespace YSS
} // namespace QuendalCloud
