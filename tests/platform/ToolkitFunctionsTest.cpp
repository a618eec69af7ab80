/*
 * Unit tests for small platform helpers: strict Base64 decoding, wide-string to UTF-8 conversion,
 * the per-thread power hold, and the locations that tag where tasks came from.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/Base64.h"
#include "platform/Location.h"
#include "platform/PowerHold.h"
#include "platform/SysStrings.h"

#include <thread>

namespace {

struct DecodeCase
{
    const char* name;
    const char* input;
    bool ok;
    std::string output;
};

class Base64DecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(Base64DecodeTest, DecodesStrictlyAndEmptiesTheOutputOnFailure)
{
    const DecodeCase& c = GetParam();
    // Seeded with text so the check shows the output is replaced rather than appended on success,
    // and emptied on failure.
    std::string output = "previous";
    EXPECT_EQ(base::Base64Decode(c.input, &output), c.ok) << c.input;
    EXPECT_EQ(output, c.output) << c.input;
}

// Accepted input comes in whole four-character groups of the standard alphabet. Missing or extra
// padding, padding anywhere but the end, whitespace, the URL-safe characters and bytes above 0x7F
// are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64DecodeTest,
    ::testing::Values(DecodeCase{"Empty", "", true, ""}, DecodeCase{"OneByte", "QQ==", true, "A"},
                      DecodeCase{"TwoBytes", "QUI=", true, "AB"}, DecodeCase{"ThreeBytes", "QUJD", true, "ABC"},
                      DecodeCase{"ZeroAndHighBytes", "AP8A/w==", true, std::string("\x00\xff\x00\xff", 4)},
                      DecodeCase{"PlusAndSlash", "+/+/", true, "\xfb\xff\xbf"},
                      DecodeCase{"TwoCharactersUnpadded", "QQ", false, ""},
                      DecodeCase{"ThreeCharactersUnpadded", "QUJ", false, ""},
                      DecodeCase{"ThreePaddings", "Q===", false, ""},
                      DecodeCase{"PaddingFirst", "=QQQ", false, ""},
                      DecodeCase{"TextAfterOnePadding", "QQ=A", false, ""},
                      DecodeCase{"QuantumAfterPadding", "QQ==QUJD", false, ""},
                      DecodeCase{"Blank", "QU I", false, ""}, DecodeCase{"LineBreak", "QUJD\n", false, ""},
                      DecodeCase{"UrlAlphabet", "-_-_", false, ""}, DecodeCase{"NonAscii", "QUJ\x80", false, ""}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Base64DecodeTest, NullOutputIsRefused)
{
    EXPECT_FALSE(base::Base64Decode("QUJD", nullptr));
}

TEST(SysWideToUTF8Test, EncodesEveryLengthAndReplacesInvalidCodePoints)
{
    EXPECT_EQ(base::SysWideToUTF8(L""), "");
    EXPECT_EQ(base::SysWideToUTF8(L"abc"), "abc");
    // A NUL inside the string is converted, so the length comes from the wstring and not from a
    // terminator.
    EXPECT_EQ(base::SysWideToUTF8(std::wstring(1, L'\0')), std::string(1, '\0'));
    // One code point each of two, three and four UTF-8 bytes: U+00E9, U+4E2D and U+1F600.
    EXPECT_EQ(base::SysWideToUTF8(std::wstring{0xE9, 0x4E2D, 0x1F600}),
              "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // A UTF-16 pair is joined; a lone half or a value beyond U+10FFFF is replaced.
    EXPECT_EQ(base::SysWideToUTF8(std::wstring{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
    // EF BF BD is U+FFFD in UTF-8; only the lone high half is replaced, and the following 'a' is
    // kept.
    EXPECT_EQ(base::SysWideToUTF8(std::wstring{0xD83D, L'a'}), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(base::SysWideToUTF8(std::wstring{0xDE00}), "\xEF\xBF\xBD");
    // 0x110000 fits a 32-bit wchar_t, as on Linux, and is the first value past the Unicode range.
    EXPECT_EQ(base::SysWideToUTF8(std::wstring{static_cast<wchar_t>(0x110000)}), "\xEF\xBF\xBD");
}

TEST(PowerHoldTest, IsRecordedPerThread)
{
    EXPECT_FALSE(base::HoldsPower());
    base::TakePowerHold();
    EXPECT_TRUE(base::HoldsPower());
    bool otherThreadHolds = true;
    // A new thread starts without a hold even while the main thread holds one.
    std::thread([&] { otherThreadHolds = base::HoldsPower(); }).join();
    EXPECT_FALSE(otherThreadHolds);
    // Released so the main thread carries no hold into later tests.
    base::ReleasePowerHold();
    EXPECT_FALSE(base::HoldsPower());
}

TEST(LocationTest, NamesWhereATaskCameFrom)
{
    const tracked_objects::Location location("Ns::Class::Start", "dir/File.cpp", 163, nullptr);
    EXPECT_EQ(location.ToString(), "Ns::Class::Start@dir/File.cpp:163");
    const tracked_objects::Location here = KUV_FROM_HERE;
    EXPECT_NE(here.ProgramCounter(), nullptr);
    // Inside a TEST body the macro records the enclosing method, which gtest names TestBody.
    EXPECT_STREQ(here.FunctionName(), "TestBody");
}

} // namespace
