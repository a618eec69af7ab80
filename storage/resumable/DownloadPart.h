#pragma once

#include <cstdint>

namespace QuendalCloud {
namespace YSS {

// One ranged piece of a resumable download.
class DownloadPart
{
public:
    DownloadPart() = default;
    DownloadPart(std::int32_t partNumber, std::int64_t offset, std::int64_t size, std::uint64_t crc64)
        : mPartNumber(partNumber), mOffset(offset), mSize(size), mCrc64(crc64)
    {
    }

    std::int32_t PartNumber() const { return mPartNumber; }
    // Position of the part's first byte in the object.
    std::int64_t Offset() const { return mOffset; }
    std::int64_t Size() const { return mSize; }
    // As the client computed it over the received bytes; 0 until fetched.
    std::uint64_t CRC64() const { return mCrc64; }
    void SetCRC64(std::uint64_t crc) { mCrc64 = crc; }

private:
    std::int32_t mPartNumber = 0;
    std::int64_t mOffset = 0;
    std::int64_t mSize = 0;
    std::uint64_t mCrc64 = 0;
};

} // namespace YSS
} // namespace QuendalCloud
