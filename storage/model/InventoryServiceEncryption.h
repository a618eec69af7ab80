#pragma once

namespace QuendalCloud {
namespace YSS {

// Inventory files encrypted with the service's own keys ("SSE-YSS").
class InventoryServiceEncryption
{
};

} // namespace YSS
} // namespace QuendalCloud
