/*
 * Holds the two inventory encryption choices side by side, each with its own flag. The
 * constructors set one choice, the setters add to what is already there, and nothing here ever
 * clears a flag.
 */
#pragma once

#include "storage/model/InventoryKmsEncryption.h"
#include "storage/model/InventoryServiceEncryption.h"

namespace QuendalCloud {
namespace YSS {

// How inventory files are encrypted: neither, either, or (as read) both choices.
class InventoryEncryption
{
public:
    InventoryEncryption() = default;
    explicit InventoryEncryption(const InventoryKmsEncryption& kms) : mKms(kms), mHasKms(true) {}
    explicit InventoryEncryption(const InventoryServiceEncryption& service)
        : mService(service), mHasService(true) {}

    const InventoryServiceEncryption& ServiceEncryption() const { return mService; }
    bool HasServiceEncryption() const { return mHasService; }
    const InventoryKmsEncryption& KmsEncryption() const { return mKms; }
    bool HasKmsEncryption() const { return mHasKms; }

    void SetServiceEncryption(const InventoryServiceEncryption& service)
    {
        mService = service;
        mHasService = true;
    }
    // Setting it again replaces the key while the flag stays true.
    void SetKmsEncryption(const InventoryKmsEncryption& kms)
    {
        mKms = kms;
        mHasKms = true;
    }

private:
    InventoryServiceEncryption mService;
    // The flags, not the held values, decide what Compose writes, so a default-built choice whose
    // flag is false is not written.
    bool mHasService = false;
    InventoryKmsEncryption mKms;
    bool mHasKms = false;
};

} // namespace YSS
} // namespace QuendalCloud
