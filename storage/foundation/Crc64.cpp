#include "storage/foundation/Crc64.h"

#include <isa-l/crc64.h>

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::uint64_t kReflectedPoly = 0xC96C5795D7870F42ULL;
constexpr int kTableCount = 8;

struct Crc64Tables {
    std::uint64_t table[kTableCount][256];

    constexpr Crc64Tables() : table{}
    {
        for (int n = 0; n < 256; ++n) {
            std::uint64_t c = static_cast<std::uint64_t>(n);
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) ? (c >> 1) ^ kReflectedPoly : c >> 1;
            }
            table[0][n] = c;
        }
        for (int k = 1; k < kTableCount; ++k) {
            for (int n = 0; n < 256; ++n) {
                const std::uint64_t previous = table[k - 1][n];
                table[k][n] = (previous >> 8) ^ table[0][previous & 0xFF];
            }
        }
    }
};

// Built at compile time, so every caller sees complete tables.
constexpr Crc64Tables kTables;

inline std::uint64_t UpdateByte(std::uint64_t crc, unsigned char byte)
{
    return kTables.table[0][(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

inline std::uint64_t LoadLittleEndian64(const unsigned char* p)
{
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) {
        word = (word << 8) | p[i];
    }
    return word;
}

// c(x)·x^64 mod P: eight zero bytes through the tables.
constexpr std::uint64_t TimesX64(std::uint64_t c)
{
    const auto& t = kTables.table;
    return t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][(c >> 24) & 0xFF] ^
           t[3][(c >> 32) & 0xFF] ^ t[2][(c >> 40) & 0xFF] ^ t[1][(c >> 48) & 0xFF] ^ t[0][c >> 56];
}

inline std::uint64_t UpdateWord(std::uint64_t crc, const unsigned char* p)
{
    return TimesX64(crc ^ LoadLittleEndian64(p));
}

// Polynomials modulo the CRC's, in the register's reflected order: bit 63 holds
// x^0, bit 0 holds x^63.
constexpr std::uint64_t kOne = std::uint64_t(1) << 63;

using Wide = unsigned __int128;

// Carry-less product of two 64-bit words, four bits of a at a time.
constexpr Wide CarrylessMultiply(std::uint64_t a, std::uint64_t b)
{
    Wide multiples[16] = {};
    for (int n = 1; n < 16; ++n) {
        multiples[n] = (n & 1) ? multiples[n - 1] ^ b : multiples[n / 2] << 1;
    }
    Wide product = 0;
    for (int shift = 60; shift >= 0; shift -= 4) {
        product = (product << 4) ^ multiples[(a >> shift) & 0xF];
    }
    return product;
}

// a(x)·b(x) mod P. The reflected product holds x^(126-j) in bit j; shifted once,
// its high word is the low half already in register order and its low word the
// high half, which times x^64 reduces.
constexpr std::uint64_t MultiplyModPoly(std::uint64_t a, std::uint64_t b)
{
    const Wide product = CarrylessMultiply(a, b) << 1;
    const std::uint64_t low = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t high = static_cast<std::uint64_t>(product);
    return low ^ TimesX64(high);
}

// power[k][d] = x^(8·d·16^k) mod P: a byte count's hexadecimal digits pick at
// most sixteen factors.
struct ZeroBytePowers {
    std::uint64_t power[16][16];

    constexpr ZeroBytePowers() : power{}
    {
        std::uint64_t step = kOne >> 8; // x^8: one zero byte
        for (int k = 0; k < 16; ++k) {
            power[k][0] = kOne;
            for (int d = 1; d < 16; ++d) {
                power[k][d] = MultiplyModPoly(power[k][d - 1], step);
            }
            step = MultiplyModPoly(power[k][15], step);
        }
    }
};

constexpr ZeroBytePowers kPowers;

} // namespace

std::uint64_t ComputeCrc64BySlicing(std::uint64_t crc, const void* data, std::size_t length)
{
    if (data == nullptr || length == 0) {
        return crc;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t c = ~crc;
    while (length > 0 && (reinterpret_cast<std::uintptr_t>(p) & 7) != 0) {
        c = UpdateByte(c, *p++);
        --length;
    }
    for (; length >= 8; length -= 8, p += 8) {
        c = UpdateWord(c, p);
    }
    for (; length > 0; --length) {
        c = UpdateByte(c, *p++);
    }
    return ~c;
}

std::uint64_t ComputeCrc64(std::uint64_t crc, const void* data, std::size_t length)
{
    if (data == nullptr || length == 0) {
        return crc;
    }
    return crc64_ecma_refl(crc, static_cast<const unsigned char*>(data), length);
}

std::uint64_t CombineCrc64(std::uint64_t crc1, std::uint64_t crc2, std::uint64_t length2)
{
    if (length2 == 0) {
        return crc1;
    }
    // The first CRC moves past length2 zero bytes; the all-ones conditioning of
    // the two pieces cancels out.
    std::uint64_t shift = kOne;
    for (int k = 0; length2 != 0; ++k, length2 >>= 4) {
        if ((length2 & 0xF) != 0) {
            shift = MultiplyModPoly(shift, kPowers.power[k][length2 & 0xF]);
        }
    }
    return MultiplyModPoly(crc1, shift) ^ crc2;
}

} // namespace YSS
} // namespace QuendalCloud
