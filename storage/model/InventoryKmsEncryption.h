#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// Inventory files encrypted with a KMS key ("SSE-KMS").
class InventoryKmsEncryption
{
public:
    InventoryKmsEncryption() = default;
    explicit InventoryKmsEncryption(const std::string& keyId) : mKeyId(keyId) {}

    const std::string& KeyId() const { return mKeyId; }
    void SetKeyId(const std::string& keyId) { mKeyId = keyId; }

private:
    std::string mKeyId;
};

} // namespace YSS
} // namespace QuendalCloud
