/*
 * Builds raw select-answer frames as byte strings for tests. BareHead writes a 12-byte head: a
 * 0x01 byte, a 3-byte type, a 4-byte payload length and 4 zero bytes. Frame puts an 8-byte offset
 * before the given rest, the head in front of that and a 4-byte CRC-32 of the payload after it;
 * DataFrame and MetaFrame only assemble the rest.
 */
#include "tests/storage/model/SelectFrames.h"

#include "storage/foundation/Crc32.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

namespace {

// Appends the low `bytes` bytes of value, most significant first; PutBigEndian(out, 0x0102, 3)
// appends 00 01 02.
void PutBigEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::string BareHead(std::uint32_t type, std::uint32_t length)
{
    std::string head;
    head.push_back('\x01');
    PutBigEndian(head, type, 3);
    PutBigEndian(head, length, 4);
    PutBigEndian(head, 0, 4);
    return head;
}

std::string Frame(std::uint32_t type, const std::string& rest, Checksum checksum, std::uint64_t offset)
{
    std::string payload;
    PutBigEndian(payload, offset, 8);
    payload += rest;
    std::uint32_t crc = ComputeCrc32(0, payload.data(), payload.size());
    if (checksum == Checksum::Zero) {
        crc = 0;
    } else if (checksum == Checksum::Wrong) {
        // XOR with a nonzero constant always changes the value, so a Wrong checksum never equals
        // the right CRC.
        crc ^= 0x5A5A5A5Au;
    }
    // For a 2-byte rest the payload is 10 bytes, so the whole frame is 12 + 10 + 4 = 26 bytes.
    std::string frame = BareHead(type, static_cast<std::uint32_t>(payload.size())) + payload;
    PutBigEndian(frame, crc, 4);
    return frame;
}

std::string DataFrame(const std::string& rows, Checksum checksum)
{
    return Frame(0x800001, rows, checksum);
}

std::string MetaFrame(std::uint32_t type, std::uint64_t scanned, std::uint32_t status, std::uint32_t splits,
                      std::uint64_t rows, std::uint32_t columns, const std::string& message, Checksum checksum)
{
    std::string rest;
    PutBigEndian(rest, scanned, 8);
    PutBigEndian(rest, status, 4);
    PutBigEndian(rest, splits, 4);
    PutBigEndian(rest, rows, 8);
    if (type == 0x800006) {
        PutBigEndian(rest, columns, 4);
    }
    return Frame(type, rest + message, checksum);
}

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
