/*
 * Checks conversion between std::wstring and UTF-8. It round-trips 1- to 4-byte sequences and an
 * embedded NUL, joins UTF-16 surrogate pairs into one 4-byte sequence, and turns invalid units or
 * byte sequences into the replacement character U+FFFD.
 */
#include "storage/foundation/WideString.h"

#include <gtest/gtest.h>

#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(WideStringTest, RoundTripsEveryUtf8Length)
{
    const std::pair<std::wstring, std::string> cases[] = {
        {L"", ""},
        {L"plain/path.txt", "plain/path.txt"},
        {L"\u00FC", "\xC3\xBC"},
        {L"\u89C6\u9891", "\xE8\xA7\x86\xE9\xA2\x91"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {L"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, WideToUtf8(c.first));
        EXPECT_EQ(c.first, Utf8ToWide(c.second));
    }
}

TEST(WideStringTest, SurrogatePairsAreJoined)
{
    // Two 16-bit units must encode as one 4-byte sequence, not two 3-byte ones.
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    EXPECT_EQ("\xF0\x9F\x98\x80", WideToUtf8(pair));
}

TEST(WideStringTest, InvalidInputBecomesReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // A lone high surrogate becomes one replacement, and the character after it still converts.
    EXPECT_EQ(replacement + "a", WideToUtf8(std::wstring{wchar_t(0xD800), L'a'}));
    EXPECT_EQ(replacement, WideToUtf8(std::wstring{wchar_t(0xDC00)}));
    // Values above U+10FFFF are replaced as well.
    EXPECT_EQ(replacement, WideToUtf8(std::wstring{wchar_t(0x110000)}));

    // Decoding emits one replacement per rejected byte, so the overlong pair gives two, the cut
    // sequence two and the encoded surrogate three.
    const std::pair<std::string, std::wstring> bad[] = {
        {"\xFF", L"\uFFFD"},
        {"\xC0\x80", L"\uFFFD\uFFFD"},         // overlong
        {"\xE2\x82", L"\uFFFD\uFFFD"},         // truncated
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"a\x80z", L"a\uFFFDz"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(c.second, Utf8ToWide(c.first));
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
