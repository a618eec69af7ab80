#include "storage/foundation/Crc64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QuendalCloud {
namespace YSS {
namespace {

// Bit-at-a-time CRC-64/XZ, independent of the sliced tables.
std::uint64_t ReferenceCrc64(std::uint64_t crc, const unsigned char* data, std::size_t length)
{
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xC96C5795D7870F42ULL : crc >> 1;
        }
    }
    return ~crc;
}

// The combination by 64x64 operator matrices over GF(2), squared once per bit of
// the length: slow, but independent of the powers table.
std::uint64_t MatrixTimes(const std::uint64_t* matrix, std::uint64_t vector)
{
    std::uint64_t sum = 0;
    for (int i = 0; vector != 0; ++i, vector >>= 1) {
        if (vector & 1) {
            sum ^= matrix[i];
        }
    }
    return sum;
}

void MatrixSquare(std::uint64_t* square, const std::uint64_t* matrix)
{
    for (int n = 0; n < 64; ++n) {
        square[n] = MatrixTimes(matrix, matrix[n]);
    }
}

std::uint64_t MatrixCombineCrc64(std::uint64_t crc1, std::uint64_t crc2, std::uint64_t length2)
{
    if (length2 == 0) {
        return crc1;
    }
    std::uint64_t even[64];
    std::uint64_t odd[64];
    odd[0] = 0xC96C5795D7870F42ULL;
    for (int n = 1; n < 64; ++n) {
        odd[n] = std::uint64_t(1) << (n - 1);
    }
    MatrixSquare(even, odd);
    MatrixSquare(odd, even);
    for (;;) {
        MatrixSquare(even, odd);
        if (length2 & 1) {
            crc1 = MatrixTimes(even, crc1);
        }
        if ((length2 >>= 1) == 0) {
            break;
        }
        MatrixSquare(odd, even);
        if (length2 & 1) {
            crc1 = MatrixTimes(odd, crc1);
        }
        if ((length2 >>= 1) == 0) {
            break;
        }
    }
    return crc1 ^ crc2;
}

std::vector<unsigned char> PatternBytes(std::size_t length)
{
    std::vector<unsigned char> bytes(length);
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

TEST(Crc64Test, CheckValueOfDigits)
{
    const std::string digits = "123456789";
    EXPECT_EQ(0x995DC9BBDF1939FAULL, ComputeCrc64(0, digits.data(), digits.size()));
}

TEST(Crc64Test, EmptyInputKeepsPreviousValue)
{
    EXPECT_EQ(0u, ComputeCrc64(0, "", 0));
    EXPECT_EQ(0x1234u, ComputeCrc64(0x1234, "abc", 0));
    EXPECT_EQ(0x1234u, ComputeCrc64(0x1234, nullptr, 0));
}

TEST(Crc64Test, EveryAlignmentAndShortLengthMatchesReference)
{
    const auto bytes = PatternBytes(32);
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t length = 0; length <= 17; ++length) {
            const unsigned char* p = bytes.data() + offset;
            EXPECT_EQ(ReferenceCrc64(0, p, length), ComputeCrc64(0, p, length))
                << "offset " << offset << " length " << length;
        }
    }
}

TEST(Crc64Test, EverySplitContinuesAndCombinesToWhole)
{
    const auto bytes = PatternBytes(300);
    const std::uint64_t whole = ComputeCrc64(0, bytes.data(), bytes.size());
    EXPECT_EQ(ReferenceCrc64(0, bytes.data(), bytes.size()), whole);
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        const std::size_t rest = bytes.size() - split;
        const std::uint64_t first = ComputeCrc64(0, bytes.data(), split);
        const std::uint64_t second = ComputeCrc64(0, bytes.data() + split, rest);
        EXPECT_EQ(whole, ComputeCrc64(first, bytes.data() + split, rest)) << "split " << split;
        EXPECT_EQ(whole, CombineCrc64(first, second, rest)) << "split " << split;
    }
}

// The fast path folds wide blocks and finishes the tail apart: every alignment,
// length class and split must still agree with the table method.
TEST(Crc64Test, FastPathMatchesTableMethodOnEveryAlignmentLengthAndSplit)
{
    const auto bytes = PatternBytes((1 << 20) + 4096);
    const std::size_t lengths[] = {0,   1,   7,   8,    9,    15,   16,   17,    31,    32,    33,     63,
                                   64,  65,  127, 128,  129,  255,  256,  257,   1023,  1024,  4095,   4096,
                                   4097, 65535, 65536, 65537, 1 << 20, (1 << 20) + 3};
    for (const std::size_t length : lengths) {
        for (std::size_t offset = 0; offset < 64; offset += (length > 4096 ? 7 : 1)) {
            const unsigned char* p = bytes.data() + offset;
            const std::uint64_t expected = ComputeCrc64BySlicing(0, p, length);
            ASSERT_EQ(expected, ComputeCrc64(0, p, length)) << "offset " << offset << " length " << length;
            ASSERT_EQ(ComputeCrc64BySlicing(0x0123456789ABCDEFULL, p, length),
                      ComputeCrc64(0x0123456789ABCDEFULL, p, length))
                << "offset " << offset << " length " << length << " from a previous value";
            for (const std::size_t split : {std::size_t(1), std::size_t(13), length / 2, length - length / 3}) {
                if (split > length) {
                    continue;
                }
                ASSERT_EQ(expected, ComputeCrc64(ComputeCrc64(0, p, split), p + split, length - split))
                    << "offset " << offset << " length " << length << " split " << split;
            }
        }
    }
}

TEST(Crc64Test, CombineMatchesMatrixMethodOverLengths)
{
    const std::uint64_t lengths[] = {0,       1,          7,           8,         9,         15,
                                     16,      255,        256,         1 << 20,   (1 << 20) + 3,
                                     5ULL << 30, (1ULL << 40) + 7, 0x123456789ABCDEF0ULL,
                                     0x7FFFFFFFFFFFFFFFULL, 0xFFFFFFFFFFFFFFFFULL};
    const std::uint64_t crcs[][2] = {{0, 0},
                                     {0x0123456789ABCDEFULL, 0xFEDCBA9876543210ULL},
                                     {0xFFFFFFFFFFFFFFFFULL, 0x8000000000000001ULL}};
    for (const std::uint64_t length : lengths) {
        for (const auto& crc : crcs) {
            EXPECT_EQ(MatrixCombineCrc64(crc[0], crc[1], length), CombineCrc64(crc[0], crc[1], length))
                << "length " << length;
        }
    }
}

TEST(Crc64Test, CombineWithEmptySecondPieceReturnsFirst)
{
    EXPECT_EQ(0xABCDu, CombineCrc64(0xABCD, 0xFFFFFFFFFFFFFFFFULL, 0));
}

TEST(Crc64Test, CombineIsAssociativeForLargeLengths)
{
    const std::uint64_t a = 0x0123456789ABCDEFULL;
    const std::uint64_t b = 0xFEDCBA9876543210ULL;
    const std::uint64_t c = 0x5555AAAA5555AAAAULL;
    const std::uint64_t lengthB = 5ULL << 30;
    const std::uint64_t lengthC = (1ULL << 40) + 7;
    EXPECT_EQ(CombineCrc64(CombineCrc64(a, b, lengthB), c, lengthC),
              CombineCrc64(a, CombineCrc64(b, c, lengthC), lengthB + lengthC));
}

TEST(Crc64Test, CombinesPartsOfOneMebibyte)
{
    const auto bytes = PatternBytes(1 << 20);
    const std::size_t partSize = 100 * 1024 + 3;
    std::uint64_t folded = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += partSize) {
        const std::size_t length = std::min(partSize, bytes.size() - pos);
        folded = CombineCrc64(folded, ComputeCrc64(0, bytes.data() + pos, length), length);
    }
    EXPECT_EQ(ComputeCrc64(0, bytes.data(), bytes.size()), folded);
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
