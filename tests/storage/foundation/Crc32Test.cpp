#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "storage/foundation/Crc32.h"

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(Crc32Test, CheckValueAndZlibAgreement)
{
    EXPECT_EQ(0xCBF43926u, ComputeCrc32(0, "123456789", 9));
    EXPECT_EQ(0u, ComputeCrc32(0, "", 0));
    EXPECT_EQ(0x1234u, ComputeCrc32(0x1234u, "ignored", 0));

    std::mt19937 random(3);
    std::string data(4099, '\0');
    for (char& c : data) {
        c = static_cast<char>(random());
    }
    for (std::size_t length : {1u, 7u, 64u, 1000u, 4099u}) {
        const auto expected = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(length)));
        EXPECT_EQ(expected, ComputeCrc32(0, data.data(), length)) << length;
    }
}

TEST(Crc32Test, ContinuingOverAnySplitEqualsOneCall)
{
    const std::string text = "The select frames carry their payload checksum.";
    const std::uint32_t whole = ComputeCrc32(0, text.data(), text.size());
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const std::uint32_t first = ComputeCrc32(0, text.data(), cut);
        EXPECT_EQ(whole, ComputeCrc32(first, text.data() + cut, text.size() - cut)) << cut;
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
