/*
 * Streams a body into a file, feeding every stored byte to MD5 and CRC-64 as it goes; Open must
 * come before Write, and Close finishes the MD5 that ToPart reads. The file is deleted on
 * destruction unless Release hands it to another owner.
 */
#include "tools/emulator/BodySink.h"

#include <cstdio>
#include <utility>

#include "tools/emulator/Crc64Ecma.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {
constexpr size_t kFileBuffer = 1 << 20;
}

BodySink::BodySink(std::string path)
    : mPath(std::move(path)), mFile(nullptr), mOwned(true), mFailed(false), mSize(0), mCrc(0), mCorrupt(false),
      mCorruptOffset(0)
{
}

BodySink::~BodySink()
{
    if (mFile) std::fclose(mFile);
    if (mOwned) std::remove(mPath.c_str());
}

bool BodySink::Open()
{
    mFile = std::fopen(mPath.c_str(), "wbe");
    if (!mFile) return false;
    std::setvbuf(mFile, nullptr, _IOFBF, kFileBuffer);
    return true;
}

void BodySink::CorruptByteAt(uint64_t offset)
{
    mCorrupt = true;
    mCorruptOffset = offset;
}

bool BodySink::Write(const char *data, size_t length)
{
    if (!mFile || mFailed) return false;
    // The byte is flipped with XOR 0x5A in a copy, then written and hashed alike, so digests match
    // the stored bytes; with mSize 100 and a 50-byte write, offset 120 flips mScratch[20].
    if (mCorrupt && mCorruptOffset >= mSize && mCorruptOffset < mSize + length) {
        mScratch.assign(data, length);
        mScratch[mCorruptOffset - mSize] = static_cast<char>(mScratch[mCorruptOffset - mSize] ^ 0x5A);
        data = mScratch.data();
    }
    if (std::fwrite(data, 1, length, mFile) != length) {
        // After one failed write, every later Write and Close reports failure.
        mFailed = true;
        return false;
    }
    mHasher.Update(data, length);
    mCrc = Crc64EcmaUpdate(mCrc, data, length);
    mSize += length;
    return true;
}

bool BodySink::Close()
{
    if (!mFile) return false;
    bool ok = std::fclose(mFile) == 0 && !mFailed;
    mFile = nullptr;
    mMd5 = mHasher.Finish();
    return ok;
}

void BodySink::Release() { mOwned = false; }

StoredPart BodySink::ToPart(int partNumber, int64_t lastModified) const
{
    // ETag and md5Hex come from the same 16 digest bytes and differ only in HexEncode's last
    // argument.
    const auto *digest = reinterpret_cast<const unsigned char *>(mMd5.data());
    StoredPart part;
    part.partNumber = partNumber;
    part.size = mSize;
    part.etag = HexEncode(digest, mMd5.size(), true);
    part.crc64 = mCrc;
    part.lastModified = lastModified;
    part.md5Hex = HexEncode(digest, mMd5.size(), false);
    return part;
}

}  // namespace YssEmulator
