/*
 * Builds the binary frames of select answers. Each frame kind assembles its own payload fields and
 * hands them to Frame, which puts the offset first and wraps the result in the head and the
 * trailing checksum.
 */
#include "tools/emulator/SelectFrameWriter.h"

#include "tools/emulator/Crc32.h"

namespace YssEmulator {
namespace SelectFrameWriter {

namespace {

void Put(std::string &out, uint64_t value, int bytes)
{
    // Writes the low `bytes` bytes of value, most significant first, so 3 bytes of 0x800001 give
    // 80 00 01.
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string Frame(uint32_t type, uint64_t offset, const std::string &rest, bool withCrc)
{
    std::string payload;
    Put(payload, offset, 8);
    payload += rest;
    std::string frame;
    frame.push_back('\x01');
    Put(frame, type, 3);
    Put(frame, payload.size(), 4);
    Put(frame, 0, 4);
    frame += payload;
    // The CRC covers only the offset and the rest, not the head. For DataFrame(5, "abcde") the
    // payload is 13 bytes and the whole frame is 29.
    Put(frame, withCrc ? Crc32Update(0, payload.data(), payload.size()) : 0, 4);
    return frame;
}

std::string DataFrame(uint64_t offset, const std::string &rows, bool withCrc)
{
    return Frame(kDataFrame, offset, rows, withCrc);
}

std::string EndFrame(uint64_t scanned, uint32_t status, const std::string &message, bool withCrc)
{
    std::string rest;
    Put(rest, scanned, 8);
    Put(rest, status, 4);
    return Frame(kEndFrame, scanned, rest + message, withCrc);
}

std::string MetaFrame(bool csv, uint64_t scanned, uint32_t status, uint32_t splits, uint64_t rows,
                      uint32_t columns, const std::string &message)
{
    std::string rest;
    Put(rest, scanned, 8);
    Put(rest, status, 4);
    Put(rest, splits, 4);
    Put(rest, rows, 8);
    if (csv) Put(rest, columns, 4);
    return Frame(csv ? kCsvMetaFrame : kJsonMetaFrame, scanned, rest + message, true);
}

}  // namespace SelectFrameWriter
}  // namespace YssEmulator
