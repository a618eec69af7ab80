/*
 * Checks the string helpers on ASCII rules only. Trimming removes space, tab, CR, LF, vertical tab
 * and form feed. Quote trimming removes runs of double quotes. Case changes touch only A to Z and
 * a to z, and null pointers give empty text. ReplaceAll rewrites its argument in place.
 */
#include "storage/foundation/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(StringUtilsTest, TrimFamily)
{
    EXPECT_EQ("a b \t\r\n", LeftTrim(" \t\v\fa b \t\r\n"));
    EXPECT_EQ(" \ta b", RightTrim(" \ta b \t\r\n"));
    EXPECT_EQ("a b", Trim(" \t a b \r\n"));
    EXPECT_EQ("", Trim(" \t\r\n"));
    EXPECT_EQ("", Trim(""));
    // Bytes above 0x7F are never white space, whatever the locale says.
    EXPECT_EQ("\xA0x\xA0", Trim("\xA0x\xA0"));
}

TEST(StringUtilsTest, TrimQuotesFamily)
{
    // Every leading quote goes, not just one, and quotes elsewhere stay.
    EXPECT_EQ("abc\"", LeftTrimQuotes("\"\"abc\""));
    EXPECT_EQ("\"abc", RightTrimQuotes("\"abc\"\""));
    EXPECT_EQ("5D41402ABC4B2A76B9719D911017C592",
              TrimQuotes("\"5D41402ABC4B2A76B9719D911017C592\""));
    // A string of quotes alone trims to empty.
    EXPECT_EQ("", TrimQuotes("\"\"\""));
    EXPECT_EQ("a\"b", TrimQuotes("a\"b"));
}

TEST(StringUtilsTest, CaseConversionIsAsciiOnly)
{
    EXPECT_EQ("abc-xyz09\xC4\xD6", ToLower("AbC-XyZ09\xC4\xD6"));
    EXPECT_EQ("ABC-XYZ09\xE4\xF6", ToUpper("aBc-xYz09\xE4\xF6"));
    EXPECT_EQ("", ToLower(nullptr));
    EXPECT_EQ("", ToUpper(nullptr));
    EXPECT_EQ("", Trim(nullptr));
}

TEST(StringUtilsTest, ReplaceAllNeverSearchesReplacedText)
{
    struct Case {
        std::string text, pattern, replacement, expected;
    };
    // "aaa" with "a" replaced by "aa" gives six a's, proving the scan resumes after each inserted
    // replacement. An empty pattern leaves the text unchanged instead of matching everywhere.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a.b.c", ".", "", "abc"},
        {"abcabc", "bc", "x", "axax"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"%2F%2F", "%2F", "/", "//"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(c.expected, text) << c.text << " / " << c.pattern;
    }
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
