/*
 * Keeps each media record in memory in the order it was added. When a directory is open, each
 * record also has a .meta file that is rewritten on every change. Open reloads those files in
 * their saved sequence, gives their keys back to the storage and expires again the ones marked
 * expired. IssueKey registers new upload keys with the storage, and Delete and ExpireKeys expire
 * all of a record's tokens there. One mutex guards the map, the order, the directory and the
 * random generator, and the Locked helpers expect it held.
 */
#include "tools/openapi-emulator/MediaRegistry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/emulator/Emulator.h"
#include "tools/emulator/RecordFile.h"
#include "tools/emulator/WireText.h"

namespace VodOpenApiEmulator {

namespace {

const char *const kKeyLifetimeSeconds = "3600";

// The text members of a record and their field names in its file.
const std::pair<const char *, std::string MediaRecord::*> kTextFields[] = {
    {"mediaId", &MediaRecord::mediaId},
    {"type", &MediaRecord::type},
    {"region", &MediaRecord::region},
    {"accessKeyId", &MediaRecord::accessKeyId},
    {"title", &MediaRecord::title},
    {"fileName", &MediaRecord::fileName},
    {"cateId", &MediaRecord::cateId},
    {"templateGroupId", &MediaRecord::templateGroupId},
    {"workflowId", &MediaRecord::workflowId},
    {"storageLocation", &MediaRecord::storageLocation},
    {"bucket", &MediaRecord::bucket},
    {"objectKey", &MediaRecord::objectKey},
};

// A key as one field value: id, secret, token, expiration and the expired mark.
std::string KeyText(const IssuedKey &key)
{
    return key.credential.accessKeyId + " " + key.credential.accessKeySecret + " " + key.credential.securityToken +
           " " + key.expiration + " " + (key.expired ? "1" : "0");
}

// Splits at every blank and needs exactly five parts, as KeyText writes them. "a b c 3600 1" gives
// an expired key, and a trailing blank gives an empty fifth part and an unexpired key.
bool ParseKey(const std::string &text, IssuedKey &key)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t blank = text.find(' ', pos);
        parts.push_back(text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos));
        if (blank == std::string::npos) break;
        pos = blank + 1;
    }
    if (parts.size() != 5) return false;
    key.credential = YssEmulator::Credential{parts[0], parts[1], parts[2]};
    key.expiration = parts[3];
    key.expired = parts[4] == "1";
    return true;
}

}  // namespace

MediaRegistry::MediaRegistry(YssEmulator::Emulator &storage) : mStorage(storage), mRandom(std::random_device{}()) {}

bool MediaRegistry::Open(const std::string &dir, std::string &error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the media directory " + dir;
        return false;
    }
    std::vector<std::pair<uint64_t, MediaRecord>> loaded;
    // Files that fail to load are skipped silently, and a listing error just ends the loop.
    for (const auto &file : std::filesystem::directory_iterator(dir, ec)) {
        if (file.path().extension() != ".meta") continue;
        std::pair<uint64_t, MediaRecord> entry;
        if (Load(file.path().string(), entry.first, entry.second)) loaded.push_back(std::move(entry));
    }
    // Sorting by saved sequence restores the order the records were added in.
    std::sort(loaded.begin(), loaded.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::lock_guard<std::mutex> lock(mMutex);
    mDir = dir;
    for (auto &entry : loaded) {
        MediaRecord &record = entry.second;
        for (const IssuedKey &key : record.keys) {
            // The storage is given every stored key again, so earlier keys keep working unless
            // marked expired.
            mStorage.AddCredentials(key.credential);
            if (key.expired) mStorage.ExpireSecurityToken(key.credential.securityToken);
        }
        // If a media id repeats, only the first record in sequence order is kept.
        if (mMedia.emplace(record.mediaId, record).second) mOrder.push_back(record.mediaId);
    }
    return true;
}

bool MediaRegistry::Load(const std::string &path, uint64_t &sequence, MediaRecord &record) const
{
    YssEmulator::FieldList fields;
    if (!YssEmulator::ReadRecordFile(path, fields)) return false;
    auto field = [&](const char *name) { return YssEmulator::FieldValue(fields, name); };
    for (const auto &text : kTextFields) record.*text.second = field(text.first);
    record.deleted = field("deleted") == "1";
    // A record needs a media id and a numeric fileSize and sequence; a single malformed key field
    // also rejects the whole file.
    if (!YssEmulator::ParseUint64(field("fileSize"), record.fileSize) ||
        !YssEmulator::ParseUint64(field("sequence"), sequence) || record.mediaId.empty()) {
        return false;
    }
    for (const auto &item : fields) {
        IssuedKey key;
        if (item.first != "key") continue;
        if (!ParseKey(item.second, key)) return false;
        record.keys.push_back(key);
    }
    return true;
}

void MediaRegistry::SaveLocked(const MediaRecord &record) const
{
    if (mDir.empty()) return;
    // The sequence is the record's index in mOrder, which Open sorts on; finding it is linear in
    // the number of records.
    auto sequence = std::find(mOrder.begin(), mOrder.end(), record.mediaId) - mOrder.begin();
    YssEmulator::FieldList fields = {{"sequence", std::to_string(sequence)},
                                     {"fileSize", std::to_string(record.fileSize)},
                                     {"deleted", record.deleted ? "1" : "0"}};
    for (const auto &text : kTextFields) fields.emplace_back(text.first, record.*text.second);
    for (const IssuedKey &key : record.keys) fields.emplace_back("key", KeyText(key));
    // With no open directory, records live only in memory.
    YssEmulator::WriteRecordFile(mDir + "/" + record.mediaId + ".meta", fields);
}

std::string MediaRegistry::RandomHex(size_t digits)
{
    // Callers must hold mMutex, because the generator is shared.
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    while (text.size() < digits) {
        uint64_t bits = mRandom();
        // Takes the low four bits of the draw, shifting by four each time, for at most sixteen
        // digits per draw; 24 digits use two draws.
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
    // A duplicate id is ignored and nothing is written.
    if (!mMedia.emplace(record.mediaId, record).second) return;
    mOrder.push_back(record.mediaId);
    SaveLocked(record);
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
    // The key is registered with the storage before it is returned and only becomes unusable
    // through ExpireLocked.
    mStorage.AddCredentials(key.credential);
    it->second.keys.push_back(key);
    SaveLocked(it->second);
    return key;
}

void MediaRegistry::ExpireLocked(MediaRecord &record)
{
    for (IssuedKey &key : record.keys) {
        // Each key of the record is expired again, even if it is already marked, and the file is
        // rewritten.
        mStorage.ExpireSecurityToken(key.credential.securityToken);
        key.expired = true;
    }
    SaveLocked(record);
}

bool MediaRegistry::Delete(const std::string &mediaId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mMedia.find(mediaId);
    // A second Delete returns false. The record stays in the map marked deleted, so Find and All
    // still return it.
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
    // Records come in the order they were added, deleted ones included.
    for (const std::string &id : mOrder) all.push_back(mMedia.at(id));
    return all;
}

}  // namespace VodOpenApiEmulator
