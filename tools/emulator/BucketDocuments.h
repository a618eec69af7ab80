#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "tools/emulator/ObjectStore.h"

namespace YssEmulator {

// The settings documents of each bucket (CORS, lifecycle, inventories, ...), kept
// as files in the bucket's directory, so they survive a restart and vanish with
// the bucket. Names may hold any byte.
class BucketDocuments {
public:
    explicit BucketDocuments(ObjectStore &store);

    // NoSuchBucket, IoError or Ok.
    StoreStatus Put(const std::string &bucket, const std::string &name, const std::string &text);
    // NoSuchBucket, NoSuchKey (no such document) or Ok.
    StoreStatus Get(const std::string &bucket, const std::string &name, std::string &text) const;
    // Removing an absent document is Ok.
    StoreStatus Delete(const std::string &bucket, const std::string &name);
    // The names under prefix, in byte order.
    std::vector<std::string> Names(const std::string &bucket, const std::string &prefix) const;

private:
    std::string Dir(const std::string &bucket) const;

    ObjectStore &mStore;
    mutable std::mutex mMutex;
};

}  // namespace YssEmulator
