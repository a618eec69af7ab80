#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// One tag: a key and a value.
class Tag
{
public:
    Tag() = default;
    Tag(const std::string& key, const std::string& value) : mKey(key), mValue(value) {}

    const std::string& Key() const { return mKey; }
    void SetKey(const std::string& key) { mKey = key; }
    const std::string& Value() const { return mValue; }
    void SetValue(const std::string& value) { mValue = value; }

private:
    std::string mKey;
    std::string mValue;
};

} // namespace YSS
} // namespace QuendalCloud
