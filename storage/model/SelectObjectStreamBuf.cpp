/*
 * Decodes a select answer as the HTTP body is written into it. Each block runs through three
 * states (head, payload, checksum), with the state kept in members so frames can split across
 * writes. The head state collects the 12-byte frame head plus the 8-byte offset. Payload bytes
 * update the CRC and, for data frames only, go on to the wrapped stream. The checksum state
 * compares the stored CRC-32 and then resets for the next frame. Any failure latches mFailed.
 */
#include "storage/model/SelectObjectStreamBuf.h"

#include <algorithm>

#include "storage/foundation/Crc32.h"
#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

SelectObjectStreamBuf::SelectObjectStreamBuf(std::iostream& stream)
    : basic_streambuf_proxy(stream),
      mHead{},
      mHeadCount(0),
      mPayloadLeft(0),
      mChecksum{},
      mChecksumCount(0),
      mCrc(0),
      mErrorCode(0),
      mFailed(false)
{
}

std::streamsize SelectObjectStreamBuf::xsputn(const char_type* s, std::streamsize n)
{
    if (mFailed) {
        return -1;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(s);
    std::size_t done = 0;
    // A negative count is treated as empty, yet n is still returned as if written.
    const std::size_t total = n > 0 ? static_cast<std::size_t>(n) : 0;
    while (done < total) {
        std::streamsize taken;
        // The state follows from the counters alone. An incomplete head comes first, then payload
        // bytes still owed, then the checksum, whose completion sets mHeadCount back to 0.
        if (mHeadCount < kHeadSize) {
            taken = TakeHead(bytes + done, total - done);
        } else if (mPayloadLeft > 0) {
            taken = TakePayload(bytes + done, total - done);
        } else {
            taken = TakeChecksum(bytes + done, total - done);
        }
        // The writer sees -1 and the decoder stays failed. LastErrorCode changes only for frame or
        // checksum faults, not for a short downstream write.
        if (taken < 0) {
            mFailed = true;
            return -1;
        }
        done += static_cast<std::size_t>(taken);
    }
    return n;
}

SelectObjectStreamBuf::int_type SelectObjectStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        // An eof passed in (a flush) is answered as success without passing anything on.
        return traits_type::not_eof(c);
    }
    const char_type ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize SelectObjectStreamBuf::TakeHead(const unsigned char* bytes, std::size_t count)
{
    // Example: with 5 head bytes held and 30 arriving, 15 are taken to reach 20; the remaining 15
    // go to the payload on the next loop turn.
    const std::size_t take = std::min(count, kHeadSize - mHeadCount);
    std::copy(bytes, bytes + take, mHead + mHeadCount);
    mHeadCount += take;
    if (mHeadCount == kHeadSize) {
        const std::uint64_t length = SelectFrame::PayloadLength(mHead);
        // The payload holds at least its offset; a shorter one is no frame.
        if (length < SelectFrame::OffsetSize) {
            return Fail(ModelErrorSelectChecksumFailed);
        }
        // The length counts the 8-byte offset already stored in mHead, so a length of 20 leaves
        // 12. A length of exactly 8 leaves 0 and goes straight to the checksum.
        mPayloadLeft = length - SelectFrame::OffsetSize;
        // The CRC restarts from 0 for each frame and covers the offset but not the 12-byte head.
        mCrc = ComputeCrc32(0, mHead + SelectFrame::HeadSize, SelectFrame::OffsetSize);
    }
    return static_cast<std::streamsize>(take);
}

std::streamsize SelectObjectStreamBuf::TakePayload(const unsigned char* bytes, std::size_t count)
{
    // Compared in 64 bits because mPayloadLeft is 64-bit while the block count is size_t.
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count, mPayloadLeft));
    mCrc = ComputeCrc32(mCrc, bytes, take);
    mPayloadLeft -= take;
    // Only data frames reach the caller; other frame types are checksummed and dropped.
    if (SelectFrame::Type(mHead) == SelectFrame::DataType) {
        const std::streamsize wanted = static_cast<std::streamsize>(take);
        // A short write (a full disk) loses rows: the block fails.
        if (Wrapped()->sputn(reinterpret_cast<const char_type*>(bytes), wanted) != wanted) {
            return -1;
        }
    }
    return static_cast<std::streamsize>(take);
}

std::streamsize SelectObjectStreamBuf::TakeChecksum(const unsigned char* bytes, std::size_t count)
{
    const std::size_t take = std::min(count, SelectFrame::ChecksumSize - mChecksumCount);
    std::copy(bytes, bytes + take, mChecksum + mChecksumCount);
    mChecksumCount += take;
    if (mChecksumCount == SelectFrame::ChecksumSize) {
        const auto stored = static_cast<std::uint32_t>(SelectFrame::ReadBigEndian(mChecksum, 4));
        // A stored 0 skips the comparison, so frames without a CRC pass.
        if (stored != 0 && stored != mCrc) {
            return Fail(ModelErrorSelectChecksumFailed);
        }
        // Resetting both counters makes the very next byte the start of a new frame's head.
        mHeadCount = 0;
        mChecksumCount = 0;
    }
    return static_cast<std::streamsize>(take);
}

std::streamsize SelectObjectStreamBuf::Fail(int code)
{
    mErrorCode = code;
    return -1;
}

} // namespace YSS
} // namespace QuendalCloud
