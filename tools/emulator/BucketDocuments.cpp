/*
 * Stores each bucket's named text documents as files in the bucket's documents directory, one file
 * per name, the file name being the name's bytes in hex so any byte is allowed. All four
 * operations hold one mutex, and each except Names first checks that the bucket exists in the
 * store. A write goes to a ".tmp" file that is then renamed into place.
 */
#include "tools/emulator/BucketDocuments.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/emulator/WireText.h"

namespace fs = std::filesystem;

namespace YssEmulator {

namespace {

std::string FileName(const std::string &name)
{
    // "ab" becomes "6162"; NameFromFile reverses this.
    return HexEncode(reinterpret_cast<const unsigned char *>(name.data()), name.size(), false);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// False for files that are no document (a half-written ".tmp" among them).
bool NameFromFile(const std::string &file, std::string &name)
{
    // The dot in ".tmp" is no hex digit, so a pending write is never listed; odd lengths are
    // rejected before decoding, and only lowercase digits decode.
    if (file.size() % 2 != 0) return false;
    name.clear();
    for (size_t i = 0; i < file.size(); i += 2) {
        const int high = HexValue(file[i]);
        const int low = HexValue(file[i + 1]);
        if (high < 0 || low < 0) return false;
        name += static_cast<char>(high * 16 + low);
    }
    return true;
}

}  // namespace

BucketDocuments::BucketDocuments(ObjectStore &store) : mStore(store) {}

std::string BucketDocuments::Dir(const std::string &bucket) const { return mStore.BucketDir(bucket) + "/documents"; }

StoreStatus BucketDocuments::Put(const std::string &bucket, const std::string &name, const std::string &text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mStore.FindBucket(bucket)) return StoreStatus::NoSuchBucket;
    std::error_code ec;
    fs::create_directories(Dir(bucket), ec);
    const std::string path = Dir(bucket) + "/" + FileName(name);
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) return StoreStatus::IoError;
    }
    // A document is replaced whole or not at all.
    return std::rename(temp.c_str(), path.c_str()) == 0 ? StoreStatus::Ok : StoreStatus::IoError;
}

StoreStatus BucketDocuments::Get(const std::string &bucket, const std::string &name, std::string &text) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mStore.FindBucket(bucket)) return StoreStatus::NoSuchBucket;
    std::ifstream in(Dir(bucket) + "/" + FileName(name), std::ios::binary);
    if (!in) return StoreStatus::NoSuchKey;
    // An existing empty document reads as Ok with empty text.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return StoreStatus::Ok;
}

StoreStatus BucketDocuments::Delete(const std::string &bucket, const std::string &name)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mStore.FindBucket(bucket)) return StoreStatus::NoSuchBucket;
    std::error_code ec;
    fs::remove(Dir(bucket) + "/" + FileName(name), ec);
    return StoreStatus::Ok;
}

std::vector<std::string> BucketDocuments::Names(const std::string &bucket, const std::string &prefix) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> names;
    std::error_code ec;
    // No bucket check here: a missing bucket or documents directory gives an empty list, since the
    // iterator error is kept in ec and not thrown.
    for (const auto &entry : fs::directory_iterator(Dir(bucket), ec)) {
        std::string name;
        if (NameFromFile(entry.path().filename().string(), name) && StartsWith(name, prefix)) names.push_back(name);
    }
    // Sorted after the scan because directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace YssEmulator
