/*
 * Checks the text encoders: standard and url-safe Base64 across every input overload, lenient
 * Base64 decoding, uppercase hex, percent-encoding round trips and decode edge cases. It also
 * checks XML escaping, plus a text-only variant that leaves quotes alone.
 */
#include "storage/foundation/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

// Building the string from the iterator range keeps embedded zero bytes, so decoded NULs compare
// correctly.
std::string AsString(const ByteBuffer& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// One table row: plain input, padded standard Base64, and the url-safe form, which has no padding
// and uses '-' and '_' where standard has '+' and '/'.
struct Base64Case {
    std::string plain;
    std::string standard;
    std::string urlSafe;
};

TEST(EncodingTest, Base64KnownAnswers)
{
    // Lengths 0 to 6 cover leftover sizes of zero, one and two bytes, which give no, two and one
    // '='. The 0xFB and 0xFF 0xFF rows produce '+' and '/'. The last row starts with NUL, so its
    // length must come from the size.
    const Base64Case cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {"\xFB", "+w==", "-w"},
        {"\xFF\xFF", "//8=", "__8"},
        {std::string("\0\x01\x02", 3), "AAEC", "AAEC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.standard, Base64Encode(c.plain)) << c.standard;
        EXPECT_EQ(c.standard, Base64Encode(ByteBuffer(c.plain.begin(), c.plain.end())));
        EXPECT_EQ(c.standard, Base64Encode(c.plain.data(), c.plain.size()));
        EXPECT_EQ(c.urlSafe, Base64EncodeUrlSafe(c.plain)) << c.standard;
        EXPECT_EQ(c.plain, AsString(Base64Decode(c.standard))) << c.standard;
        EXPECT_EQ(c.plain, AsString(Base64Decode(c.standard.data(), c.standard.size())));
    }
}

TEST(EncodingTest, Base64NullPointerGivesEmpty)
{
    EXPECT_EQ("", Base64Encode(nullptr, 5));
    EXPECT_EQ("", Base64EncodeUrlSafe(nullptr, 5));
    EXPECT_TRUE(Base64Decode(nullptr, 5).empty());
}

TEST(EncodingTest, Base64DecodeIsLenient)
{
    // Unpadded text decodes like padded text; decoding stops at the first '='.
    EXPECT_EQ("f", AsString(Base64Decode("Zg")));
    EXPECT_EQ("fo", AsString(Base64Decode("Zm8")));
    EXPECT_EQ("f", AsString(Base64Decode("Zg==Zm9v")));
    // Foreign characters are not skipped; the result just has the right size.
    EXPECT_EQ(3u, Base64Decode("Zm*v").size());
    // One character carries only 6 bits, which is less than a byte, so nothing is decoded.
    EXPECT_TRUE(Base64Decode("Z").empty());
}

TEST(EncodingTest, HexEncodeIsUpperCase)
{
    const unsigned char bytes[] = {0x00, 0x0F, 0xAB, 0xFF};
    EXPECT_EQ("000FABFF", HexEncode(bytes, sizeof(bytes)));
    // A null pointer gives an empty string even with a nonzero length.
    EXPECT_EQ("", HexEncode(nullptr, 3));
}

// Only letters, digits and -_.~ pass unchanged. Everything else, including space and '+', becomes
// '%' plus two uppercase hex digits, and each row must also decode back.
TEST(EncodingTest, UrlEncodeKnownAnswers)
{
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {" ", "%20"},
        {"/", "%2F"},
        {"+", "%2B"},
        {"a=b&c", "a%3Db%26c"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7F", "%7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, UrlEncode(c.first));
        EXPECT_EQ(c.first, UrlDecode(c.second));
    }
}

TEST(EncodingTest, UrlDecodeEdgeCases)
{
    // '+' is not turned into a space, and lowercase hex is accepted. A '%' without two following
    // characters stays literal. Otherwise the two characters are read as hex up to the first
    // non-hex one, so %4z gives 0x04 and %zz gives 0.
    const std::pair<std::string, std::string> cases[] = {
        {"a+b", "a+b"},
        {"%2f%2F", "//"},
        {"%", "%"},
        {"ab%4", "ab%4"},
        {"%41%", "A%"},
        {"%4z", "\x04"},
        {"%zz", std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, UrlDecode(c.first)) << c.first;
    }
}

TEST(EncodingTest, XmlEscapeReplacesSpecialCharacters)
{
    EXPECT_EQ("", XmlEscape(""));
    EXPECT_EQ("&quot;&amp;&apos;&lt;&gt;", XmlEscape("\"&'<>"));
    // CR becomes &#13; while LF and tab pass through unchanged.
    EXPECT_EQ("a&#13;\nb\tc", XmlEscape("a\r\nb\tc"));
    EXPECT_EQ("plain", XmlEscape("plain"));
    // Element text keeps its quotes.
    EXPECT_EQ("\"&amp;'&lt;&gt;", XmlEscapeText("\"&'<>"));
    EXPECT_EQ("a&#13;\nb\tc", XmlEscapeText("a\r\nb\tc"));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
