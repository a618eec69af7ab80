/*
 * Checks the emulator's wire-level helpers against fixed inputs and exact expected outputs. It
 * covers CRC-64 update and combine against the bit-by-bit reference, the canonical string used for
 * signing, HTTP dates and URL coding, XML escaping and carriability, and request-target parsing.
 */
#include <gtest/gtest.h>

#include "tests/tools/emulator/RawClient.h"
#include "tools/emulator/CanonicalString.h"
#include "tools/emulator/Crc64Ecma.h"
#include "tools/emulator/RequestTarget.h"
#include "tools/emulator/WireText.h"

namespace YssEmulatorTest {
namespace {

using namespace YssEmulator;

TEST(Crc64EcmaTest, CheckValueAndPiecewiseUpdates)
{
    EXPECT_EQ(Crc64EcmaUpdate(0, "123456789", 9), 0x995DC9BBDF1939FAULL);
    // Empty input leaves the zero start value unchanged.
    EXPECT_EQ(Crc64EcmaUpdate(0, "", 0), 0u);
    std::string data(64, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 37 + 11);
    // Offsets 0 to 7 and lengths stepping by 5 cover every alignment. For example, offset 3 with
    // length 10 splits into 3 and 7 bytes, and both the chained Update and the Combine of two
    // separate CRCs must match the reference for the whole piece.
    for (size_t offset = 0; offset < 8; ++offset) {
        for (size_t length = 0; length + offset <= data.size(); length += 5) {
            std::string piece = data.substr(offset, length);
            EXPECT_EQ(Crc64EcmaUpdate(0, data.data() + offset, length), ReferenceCrc64(piece));
            size_t split = length / 3;
            uint64_t first = Crc64EcmaUpdate(0, piece.data(), split);
            EXPECT_EQ(Crc64EcmaUpdate(first, piece.data() + split, length - split), ReferenceCrc64(piece));
            uint64_t second = Crc64EcmaUpdate(0, piece.data() + split, length - split);
            EXPECT_EQ(Crc64EcmaCombine(first, second, length - split), ReferenceCrc64(piece));
        }
    }
    // A zero-length second part leaves the first CRC unchanged.
    EXPECT_EQ(Crc64EcmaCombine(0xABCD, 0x1234, 0), 0xABCDu);
}

TEST(CanonicalStringTest, HeadersAndSubresources)
{
    // Host is not signed. The x-yss-* names are lowercased, sorted and trimmed, so "  v  " signs
    // as "v" and an empty value signs as "x-yss-a:".
    FieldList headers = {{"Date", "D"}, {"Content-Type", "text/plain"}, {"X-Yss-Meta-Name", "  v  "},
                         {"Content-Md5", "m"}, {"x-yss-a", ""}, {"Host", "h"}};
    EXPECT_EQ(BuildCanonicalString("PUT", headers, "D", "/b/k", {}),
              "PUT\nm\ntext/plain\nD\nx-yss-a:\nx-yss-meta-name:v\n/b/k");
    // Only acl, partNumber and uploadId remain, sorted, with an empty value written as a bare
    // name. "ACL" shows that the match is case-sensitive.
    std::map<std::string, std::string> params = {
        {"acl", ""}, {"max-keys", "5"}, {"partNumber", "2"}, {"uploadId", "1"}, {"ACL", ""}, {"x", "a b/c"}};
    EXPECT_EQ(BuildCanonicalString("GET", {}, "D", "/b/", params), "GET\n\n\nD\n/b/?acl&partNumber=2&uploadId=1");
    // A response-* value is signed as given, not encoded.
    EXPECT_EQ(BuildCanonicalString("GET", {}, "D", "/", {{"response-content-type", "a b/c"}}),
              "GET\n\n\nD\n/?response-content-type=a b/c");
}

TEST(WireTextTest, HttpDatesRoundTripAndRejectOtherForms)
{
    int64_t seconds = 0;
    ASSERT_TRUE(ParseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT", seconds));
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(FormatHttpDate(1700000000), "Tue, 14 Nov 2023 22:13:20 GMT");
    ASSERT_TRUE(ParseHttpDate(FormatHttpDate(1700000000), seconds));
    EXPECT_EQ(seconds, 1700000000);
    EXPECT_EQ(FormatIso8601(1700000000), "2023-11-14T22:13:20.000Z");
    // Empty text, UTC, a missing comma, an unknown month and hour 25 must each fail.
    for (const char *bad : {"", "Tue, 14 Nov 2023 22:13:20 UTC", "Tue 14 Nov 2023 22:13:20 GMT",
                            "Tue, 14 Xyz 2023 22:13:20 GMT", "Tue, 14 Nov 2023 25:13:20 GMT"}) {
        EXPECT_FALSE(ParseHttpDate(bad, seconds)) << bad;
    }
}

TEST(WireTextTest, UrlCoding)
{
    // Tilde stays literal. Decoding takes lowercase hex and keeps a plus as a plus.
    EXPECT_EQ(UrlEncode("a b/~+"), "a%20b%2F~%2B");
    std::string out;
    ASSERT_TRUE(UrlDecode("a%20b%2f+", out));
    EXPECT_EQ(out, "a b/+");
    EXPECT_FALSE(UrlDecode("%2", out));
    EXPECT_FALSE(UrlDecode("%zz", out));
}

TEST(WireTextTest, XmlTextOfBlanksAloneGoesAsReferences)
{
    // Text made only of whitespace turns wholly into references. Other text keeps its spaces and
    // newlines, but a carriage return is always escaped.
    EXPECT_EQ(XmlEscape("   "), "&#32;&#32;&#32;");
    EXPECT_EQ(XmlEscape("\t\n\r"), "&#9;&#10;&#13;");
    EXPECT_EQ(XmlEscape(" a\n"), " a\n");
    EXPECT_EQ(XmlEscape("a\rb"), "a&#13;b");
    EXPECT_EQ(XmlEscape(""), "");
}

TEST(WireTextTest, XmlCarriableTexts)
{
    // Refused are NUL and control bytes other than tab, newline and return, stray or truncated
    // lead bytes, an overlong form, a surrogate, the two top noncharacters of the basic plane, and
    // code points past the Unicode range.
    const struct {
        std::string text;
        bool carriable;
    } cases[] = {
        {"", true},
        {"plain/key.txt", true},
        {"\t\n\r", true},
        {"\x7f", true},
        {"\xc3\xa9t\xc3\xa9", true},
        {"\xf0\x9f\x98\x80", true},
        {"\xef\xbf\xbd", true},
        {std::string("a\0b", 3), false},
        {"\x01", false},
        {"\x1f", false},
        {"\x0b", false},
        {"\xff", false},
        {"\xc3", false},
        {"\xc0\xaf", false},
        {"\xed\xa0\x80", false},
        {"\xef\xbf\xbe", false},
        {"\xef\xbf\xbf", false},
        {"\xf4\x90\x80\x80", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsXmlCarriable(c.text), c.carriable) << RawClient::UrlEncode(c.text);
    }
}

TEST(RequestTargetTest, SplitsAndDecodesOnlyOnce)
{
    RequestTarget target;
    // "%2525" decodes once, to "%25". The second acl does not replace the first, empty value.
    ASSERT_TRUE(ParseRequestTarget("/b/a%2525?uploadId=x%2By&acl&acl=second&=v", target));
    EXPECT_EQ(target.rawPath, "/b/a%2525");
    EXPECT_EQ(target.path, "/b/a%25");
    EXPECT_EQ(target.params.at("uploadId"), "x+y");
    EXPECT_EQ(target.params.at("acl"), "");
    EXPECT_FALSE(ParseRequestTarget("http://host/b", target));
    EXPECT_FALSE(ParseRequestTarget("/b?x=%", target));
}

}  // namespace
}  // namespace YssEmulatorTest
