/*
 * Describes one part of a multipart upload as plain fields: number, size, CRC-64, last-modified
 * text and ETag. Numbers start at 0 and strings start empty until set. Nothing here checks the
 * part-number range or the size limit.
 */
#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {

// One uploaded part of a multipart upload.
class Part
{
public:
    Part() = default;
    Part(std::int32_t partNumber, const std::string& eTag) : mPartNumber(partNumber), mETag(eTag) {}

    std::int32_t PartNumber() const { return mPartNumber; }
    void SetPartNumber(std::int32_t partNumber) { mPartNumber = partNumber; }
    std::int64_t Size() const { return mSize; }
    void SetSize(std::int64_t size) { mSize = size; }
    // 0 when the service reported none.
    std::uint64_t CRC64() const { return mCrc64; }
    void SetCRC64(std::uint64_t crc) { mCrc64 = crc; }
    const std::string& LastModified() const { return mLastModified; }
    void SetLastModified(const std::string& lastModified) { mLastModified = lastModified; }
    const std::string& ETag() const { return mETag; }
    void SetETag(const std::string& eTag) { mETag = eTag; }

private:
    std::int32_t mPartNumber = 0;
    std::int64_t mSize = 0;
    // Zero also stands for "no checksum reported", so a part whose real CRC-64 is 0 reads the same
    // as a part without one.
    std::uint64_t mCrc64 = 0;
    std::string mLastModified;
    std::string mETag;
};

} // namespace YSS
} // namespace QuendalCloud
