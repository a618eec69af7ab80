#pragma once

#include <cstdint>
#include <string>

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// How a test frame's payload checksum is written.
enum class Checksum { Right, Zero, Wrong };

// One select answer frame: head, 8-byte offset, the rest of the payload, checksum.
std::string Frame(std::uint32_t type, const std::string& rest, Checksum checksum = Checksum::Right,
                  std::uint64_t offset = 0);
std::string DataFrame(const std::string& rows, Checksum checksum = Checksum::Right);
// A meta end frame; the columns are written only for type 0x800006.
std::string MetaFrame(std::uint32_t type, std::uint64_t scanned, std::uint32_t status, std::uint32_t splits,
                      std::uint64_t rows, std::uint32_t columns, const std::string& message,
                      Checksum checksum = Checksum::Right);
// A head announcing `length` payload bytes, with nothing after it.
std::string BareHead(std::uint32_t type, std::uint32_t length);

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
