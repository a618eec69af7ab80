#include "tools/openapi-emulator/MediaRegistry.h"

#include "tools/emulator/Emulator.h"

namespace VodOpenApiEmulator {

namespace {
const char *const kKeyLifetimeSeconds = "3600";
}

MediaRegistry::MediaRegistry(YssEmulator::Emulator &storage) : mStorage(storage), mRandom(std::random_device{}()) {}

std::string MediaRegistry::RandomHex(size_t digits)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    while (text.size() < digits) {
        uint64_t bits = mRandom();
        for (int i = 0; i < 16 && text.size() < digits; ++i, bits >>= 4) text.push_back(kHex[bits & 0xF]);
    }
    return text;
}

std::string MediaRegistry::NewMediaId()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return RandomHex(32);
}

void MediaRegistry::Add(const MediaRecord &record)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mMedia.emplace(record.mediaId, record).second) mOrder.push_back(record.mediaId);
}

std::optional<IssuedKey> MediaRegistry::IssueKey(const std::string &mediaId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mMedia.find(mediaId);
    if (it == mMedia.end()) return std::nullopt;
    IssuedKey key;
    key.credential.accessKeyId = "STS." + RandomHex(24);
    key.credential.accessKeySecret = RandomHex(40);
    key.credential.securityToken = "CAIS" + RandomHex(96);
    key.expiration = kKeyLifetimeSeconds;
    mStorage.AddCredentials(key.credential);
    it->second.keys.push_back(key);
    return key;
}

void MediaRegistry::ExpireLocked(MediaRecord &record)
{
    for (IssuedKey &key : record.keys) {
        mStorage.ExpireSecurityToken(key.credential.securityToken);
        key.expired = true;
    }
}

bool MediaRegistry::Delete(const std::string &mediaId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mMedia.find(mediaId);
    if (it == mMedia.end() || it->second.deleted) return false;
    it->second.deleted = true;
    ExpireLocked(it->second);
    return true;
}

bool MediaRegistry::ExpireKeys(const std::string &mediaId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mMedia.find(mediaId);
    if (it == mMedia.end()) return false;
    ExpireLocked(it->second);
    return true;
}

std::optional<MediaRecord> MediaRegistry::Find(const std::string &mediaId) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mMedia.find(mediaId);
    if (it == mMedia.end()) return std::nullopt;
    return it->second;
}

std::vector<MediaRecord> MediaRegistry::All() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<MediaRecord> all;
    for (const std::string &id : mOrder) all.push_back(mMedia.at(id));
    return all;
}

}  // namespace VodOpenApiEmulator
