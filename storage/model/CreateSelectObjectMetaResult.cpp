/*
 * Decodes a select-metadata answer, whose body is a run of frames: each is a head, a payload of
 * the length the head gives, and a checksum. ReadFrames walks the frames and hands meta-end frames
 * to ReadMetaPayload, which fills the fields. Its outcome becomes the parse status.
 */
#include "storage/model/CreateSelectObjectMetaResult.h"

#include <algorithm>

#include "storage/foundation/Crc32.h"
#include "storage/model/SelectFrame.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// offset, total scanned, status, splits, rows
constexpr std::uint64_t kMetaFixedSize = 8 + 8 + 4 + 4 + 8;
// Only MetaEndWithColumns payloads carry a column count after the 32 fixed bytes, which makes
// their fixed part 36 bytes.
constexpr std::uint64_t kColumnsSize = 4;

} // namespace

CreateSelectObjectMetaResult::CreateSelectObjectMetaResult()
    : mOffset(0), mTotalScanned(0), mStatus(0), mSplits(0), mRows(0), mColumns(0)
{
}

CreateSelectObjectMetaResult::CreateSelectObjectMetaResult(const std::string& bucket, const std::string& key,
                                                           const std::string& requestId,
                                                           const std::shared_ptr<std::iostream>& body)
    : CreateSelectObjectMetaResult()
{
    mBucket = bucket;
    mKey = key;
    SetRequestId(requestId);
    std::string text;
    // A null body leaves the text empty. ReadFrames accepts that as a clean end, so the result
    // counts as parsed with zeroed fields.
    if (body) {
        body->clear();
        body->seekg(0, std::ios_base::beg);
        text = ReadWholeStream(body);
    }
    SetParseDone(ReadFrames(text));
}

CreateSelectObjectMetaResult::~CreateSelectObjectMetaResult() = default;

bool CreateSelectObjectMetaResult::ReadFrames(const std::string& body)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    const std::uint64_t size = body.size();
    std::uint64_t position = 0;
    while (position < size) {
        // A leftover shorter than a frame head, or a frame running past the body, fails the whole
        // parse.
        if (size - position < SelectFrame::HeadSize) {
            return false;
        }
        const unsigned char* head = bytes + position;
        const std::uint32_t type = SelectFrame::Type(head);
        const std::uint64_t length = SelectFrame::PayloadLength(head);
        const std::uint64_t frameSize = SelectFrame::HeadSize + length + SelectFrame::ChecksumSize;
        if (size - position < frameSize) {
            return false;
        }
        // Other frame types are skipped whole, and a later meta frame overwrites an earlier one's
        // fields.
        const bool meta = type == SelectFrame::MetaEndWithColumnsType || type == SelectFrame::MetaEndType;
        if (meta && !ReadMetaPayload(head + SelectFrame::HeadSize, length,
                                     type == SelectFrame::MetaEndWithColumnsType)) {
            return false;
        }
        position += frameSize;
    }
    return true;
}

bool CreateSelectObjectMetaResult::ReadMetaPayload(const unsigned char* payload, std::uint64_t length,
                                                   bool hasColumns)
{
    const std::uint64_t fixed = kMetaFixedSize + (hasColumns ? kColumnsSize : 0);
    if (length < fixed) {
        return false;
    }
    // These checksum bytes are present because ReadFrames already checked the frame size.
    const auto stored = static_cast<std::uint32_t>(
        SelectFrame::ReadBigEndian(payload + length, SelectFrame::ChecksumSize));
    // A stored checksum of 0 skips the check; any other value must equal the payload's CRC32.
    if (stored != 0 && stored != ComputeCrc32(0, payload, static_cast<std::size_t>(length))) {
        return false;
    }
    mOffset = SelectFrame::ReadBigEndian(payload, 8);
    mTotalScanned = SelectFrame::ReadBigEndian(payload + 8, 8);
    mStatus = static_cast<std::uint32_t>(SelectFrame::ReadBigEndian(payload + 16, 4));
    mSplits = static_cast<std::uint32_t>(SelectFrame::ReadBigEndian(payload + 20, 4));
    mRows = SelectFrame::ReadBigEndian(payload + 24, 8);
    if (hasColumns) {
        mColumns = static_cast<std::uint32_t>(SelectFrame::ReadBigEndian(payload + 32, 4));
    }
    // The rest of the payload is the error message, cut at the first NUL byte. For example, a
    // 40-byte payload without columns leaves 8 bytes for it.
    const auto* message = reinterpret_cast<const char*>(payload + fixed);
    const char* messageEnd = message + static_cast<std::size_t>(length - fixed);
    mErrorMessage.assign(message, std::find(message, messageEnd, '\0'));
    return true;
}

} // namespace YSS
} // namespace QuendalCloud
