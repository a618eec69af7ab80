#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// Which objects an inventory lists: those under a prefix.
class InventoryFilter
{
public:
    InventoryFilter() = default;
    explicit InventoryFilter(const std::string& prefix) : mPrefix(prefix) {}

    const std::string& Prefix() const { return mPrefix; }
    void SetPrefix(const std::string& prefix) { mPrefix = prefix; }

private:
    std::string mPrefix;
};

} // namespace YSS
} // namespace QuendalCloud
