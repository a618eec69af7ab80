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
