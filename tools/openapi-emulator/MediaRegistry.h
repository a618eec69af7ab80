#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/openapi-emulator/OpenApiTypes.h"

namespace YssEmulator {
class Emulator;
}

namespace VodOpenApiEmulator {

// The media the service knows, with the temporary keys issued for each; every key
// is registered in the hosted storage emulator, so that it is accepted there until
// it is expired.
class MediaRegistry {
public:
    explicit MediaRegistry(YssEmulator::Emulator &storage);

    // Keeps every record as a file in dir from now on, after loading those already
    // there (their keys registered again in the storage emulator); false on failure.
    bool Open(const std::string &dir, std::string &error);

    // 32 lower-case hexadecimal digits.
    std::string NewMediaId();
    void Add(const MediaRecord &record);
    // A fresh key for the media, accepted by the storage emulator from now on.
    std::optional<IssuedKey> IssueKey(const std::string &mediaId);
    // Marks it deleted and expires its keys; false when unknown or deleted before.
    bool Delete(const std::string &mediaId);
    // Every key issued so far for the media answers "SecurityTokenExpired" from now on.
    bool ExpireKeys(const std::string &mediaId);

    std::optional<MediaRecord> Find(const std::string &mediaId) const;
    std::vector<MediaRecord> All() const;  // in creation order

private:
    std::string RandomHex(size_t digits);
    void ExpireLocked(MediaRecord &record);
    void SaveLocked(const MediaRecord &record) const;
    bool Load(const std::string &path, uint64_t &sequence, MediaRecord &record) const;

    YssEmulator::Emulator &mStorage;
    mutable std::mutex mMutex;
    std::mt19937_64 mRandom;
    std::map<std::string, MediaRecord> mMedia;
    std::vector<std::string> mOrder;
    std::string mDir;  // empty: records live in memory only
};

}  // namespace VodOpenApiEmulator
