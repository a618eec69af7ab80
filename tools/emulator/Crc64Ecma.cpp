#include "tools/emulator/Crc64Ecma.h"

#include <array>
#include <cstring>

namespace YssEmulator {

namespace {

constexpr uint64_t kReflectedPolynomial = 0xC96C5795D7870F42ULL;

using Tables = std::array<std::array<uint64_t, 256>, 8>;

Tables BuildTables()
{
    Tables t{};
    for (uint64_t n = 0; n < 256; ++n) {
        uint64_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ kReflectedPolynomial : c >> 1;
        t[0][n] = c;
    }
    for (size_t k = 1; k < 8; ++k) {
        for (size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    }
    return t;
}

const Tables &CrcTables()
{
    static const Tables tables = BuildTables();
    return tables;
}

}  // namespace

uint64_t Crc64EcmaUpdate(uint64_t crc, const void *data, size_t length)
{
    const Tables &t = CrcTables();
    const unsigned char *p = static_cast<const unsigned char *>(data);
    uint64_t c = ~crc;
    while (length >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, sizeof(word));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        word = __builtin_bswap64(word);
#endif
        c ^= word;
        c = t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][(c >> 24) & 0xFF] ^
            t[3][(c >> 32) & 0xFF] ^ t[2][(c >> 40) & 0xFF] ^ t[1][(c >> 48) & 0xFF] ^ t[0][c >> 56];
        p += 8;
        length -= 8;
    }
    while (length-- > 0) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}

}  // namespace YssEmulator
