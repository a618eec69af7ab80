#include "storage/foundation/Crc64.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr std::uint64_t kReflectedPoly = 0xC96C5795D7870F42ULL;
constexpr int kTableCount = 8;
constexpr int kDimension = 64;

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

inline std::uint64_t UpdateWord(std::uint64_t crc, const unsigned char* p)
{
    const std::uint64_t c = crc ^ LoadLittleEndian64(p);
    const auto& t = kTables.table;
    return t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][(c >> 24) & 0xFF] ^
           t[3][(c >> 32) & 0xFF] ^ t[2][(c >> 40) & 0xFF] ^ t[1][(c >> 48) & 0xFF] ^ t[0][c >> 56];
}

using Gf2Matrix = std::uint64_t[kDimension];

std::uint64_t Gf2MatrixTimes(const Gf2Matrix& matrix, std::uint64_t vector)
{
    std::uint64_t sum = 0;
    for (int i = 0; vector != 0; ++i, vector >>= 1) {
        if (vector & 1) {
            sum ^= matrix[i];
        }
    }
    return sum;
}

void Gf2MatrixSquare(Gf2Matrix& square, const Gf2Matrix& matrix)
{
    for (int n = 0; n < kDimension; ++n) {
        square[n] = Gf2MatrixTimes(matrix, matrix[n]);
    }
}

} // namespace

std::uint64_t ComputeCrc64(std::uint64_t crc, const void* data, std::size_t length)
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

std::uint64_t CombineCrc64(std::uint64_t crc1, std::uint64_t crc2, std::uint64_t length2)
{
    if (length2 == 0) {
        return crc1;
    }
    Gf2Matrix even;
    Gf2Matrix odd;
    // Operator for one zero bit.
    odd[0] = kReflectedPoly;
    for (int n = 1; n < kDimension; ++n) {
        odd[n] = std::uint64_t(1) << (n - 1);
    }
    Gf2MatrixSquare(even, odd); // two zero bits
    Gf2MatrixSquare(odd, even); // four zero bits
    // Each squaring doubles the zeros: the first one in the loop gives one zero byte.
    for (;;) {
        Gf2MatrixSquare(even, odd);
        if (length2 & 1) {
            crc1 = Gf2MatrixTimes(even, crc1);
        }
        length2 >>= 1;
        if (length2 == 0) {
            break;
        }
        Gf2MatrixSquare(odd, even);
        if (length2 & 1) {
            crc1 = Gf2MatrixTimes(odd, crc1);
        }
        length2 >>= 1;
        if (length2 == 0) {
            break;
        }
    }
    return crc1 ^ crc2;
}

} // namespace YSS
} // namespace QuendalCloud
