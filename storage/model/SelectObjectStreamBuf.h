#pragma once

#include <cstddef>
#include <cstdint>
#include <iostream>

#include "storage/model/SelectFrame.h"
#include "storage/model/basic_streambuf_proxy.h"

namespace QuendalCloud {
namespace YSS {

// Decodes the frames of a select answer as the body is written into the
// caller's stream: only the rows of data frames reach it. Frames may be split
// anywhere between writes; only a head and a checksum are kept across them.
class SelectObjectStreamBuf : public basic_streambuf_proxy
{
public:
    explicit SelectObjectStreamBuf(std::iostream& stream);

    // 101061 after a wrong checksum or a malformed frame, else 0.
    int LastErrorCode() const { return mErrorCode; }

protected:
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;
    // A single character is a block of one.
    int_type overflow(int_type c) override;

private:
    // Bytes taken from the block; -1 when the block fails.
    std::streamsize TakeHead(const unsigned char* bytes, std::size_t count);
    std::streamsize TakePayload(const unsigned char* bytes, std::size_t count);
    std::streamsize TakeChecksum(const unsigned char* bytes, std::size_t count);
    std::streamsize Fail(int code);

    static constexpr std::size_t kHeadSize = SelectFrame::HeadSize + SelectFrame::OffsetSize;

    unsigned char mHead[kHeadSize];
    std::size_t mHeadCount;
    std::uint64_t mPayloadLeft;
    unsigned char mChecksum[SelectFrame::ChecksumSize];
    std::size_t mChecksumCount;
    std::uint32_t mCrc;
    int mErrorCode;
    // Once failed, every later block fails the same way.
    bool mFailed;
};

} // namespace YSS
} // namespace QuendalCloud
