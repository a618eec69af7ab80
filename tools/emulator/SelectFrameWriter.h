#pragma once

#include <cstdint>
#include <string>

namespace YssEmulator {

// The frames of a select answer: a 12-byte head (version 1, 3-byte type, 4-byte
// payload length, 4-byte head checksum 0), the payload starting with an 8-byte
// offset, then the payload's CRC-32 (0 when checksums are off). Big-endian.
namespace SelectFrameWriter {

constexpr uint32_t kDataFrame = 0x800001;
constexpr uint32_t kEndFrame = 0x800005;
constexpr uint32_t kCsvMetaFrame = 0x800006;
constexpr uint32_t kJsonMetaFrame = 0x800007;

std::string Frame(uint32_t type, uint64_t offset, const std::string &rest, bool withCrc);
// Rows of the object up to `offset` bytes into it.
std::string DataFrame(uint64_t offset, const std::string &rows, bool withCrc);
// The last frame of a select: scanned bytes and the HTTP-like status.
std::string EndFrame(uint64_t scanned, uint32_t status, const std::string &message, bool withCrc);
// The one frame of a meta answer; columns only for CSV.
std::string MetaFrame(bool csv, uint64_t scanned, uint32_t status, uint32_t splits, uint64_t rows,
                      uint32_t columns, const std::string &message);

}  // namespace SelectFrameWriter

}  // namespace YssEmulator
