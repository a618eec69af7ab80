/*
 * Computes CRC-32 a byte at a time from a 256-entry table. The table is filled at compile time
 * from the reflected polynomial, by eight shift steps per byte value.
 */
#include "storage/foundation/Crc32.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::uint32_t kReflectedPoly = 0xEDB88320u;

struct Crc32Table {
    std::uint32_t entry[256];

    constexpr Crc32Table() : entry{}
    {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) ? (c >> 1) ^ kReflectedPoly : c >> 1;
            }
            entry[n] = c;
        }
    }
};

constexpr Crc32Table kTable;

} // namespace

std::uint32_t ComputeCrc32(std::uint32_t crc, const void* data, std::size_t length)
{
    // A zero length returns the incoming value without touching `data`, so a null pointer with
    // length 0 is harmless.
    if (length == 0) {
        return crc;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Inverting on entry and exit lets the result of one piece be passed straight in as `crc` for
    // the next.
    std::uint32_t c = ~crc;
    for (std::size_t i = 0; i < length; ++i) {
        c = kTable.entry[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    }
    return ~c;
}

} // namespace YSS
} // namespace QuendalCloud
