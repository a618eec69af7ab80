/*
 * Computes the reflected CRC-32 one byte at a time from a 256-entry table that is built on first
 * use. Crc32Update inverts the register on entry and on exit, so chained calls continue one
 * checksum.
 */
#include "tools/emulator/Crc32.h"

#include <array>

namespace YssEmulator {

namespace {

const std::array<uint32_t, 256> &Table()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

}  // namespace

uint32_t Crc32Update(uint32_t crc, const void *data, size_t length)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    // Starting from 0 means starting with a register of all ones.
    uint32_t c = ~crc;
    for (size_t i = 0; i < length; ++i) c = Table()[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

}  // namespace YssEmulator
