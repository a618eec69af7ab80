#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/Md5Hasher.h"

namespace YssEmulator {

// Writes a body into a file while computing its MD5 and CRC-64; the file is
// removed on destruction unless it was released to the store.
class BodySink {
public:
    explicit BodySink(std::string path);
    ~BodySink();
    BodySink(const BodySink &) = delete;
    BodySink &operator=(const BodySink &) = delete;

    bool Open();
    // Flips the byte at this offset before it is stored and digested (fault injection).
    void CorruptByteAt(uint64_t offset);
    bool Write(const char *data, size_t length);
    // Flushes and closes; digests are final afterwards.
    bool Close();
    void Release();  // the file now belongs to someone else

    const std::string &Path() const { return mPath; }
    uint64_t Size() const { return mSize; }
    uint64_t Crc64() const { return mCrc; }
    const std::string &Md5() const { return mMd5; }  // raw 16 bytes, after Close
    // The part this closed body makes, its file not yet assigned.
    StoredPart ToPart(int partNumber, int64_t lastModified) const;

private:
    std::string mPath;
    std::FILE *mFile;
    bool mOwned;
    bool mFailed;
    uint64_t mSize;
    uint64_t mCrc;
    bool mCorrupt;
    uint64_t mCorruptOffset;
    Md5Hasher mHasher;
    std::string mMd5;
    std::string mScratch;
};

}  // namespace YssEmulator
