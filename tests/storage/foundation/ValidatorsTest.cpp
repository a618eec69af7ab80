/*
 * Table-driven checks of the name validators, each a function from a string to whether it is
 * acceptable. Also checks conversion between bucket names and "qrn:yss:::" identifiers. ExpectAll
 * reports the text and its byte length on failure, so cases with an embedded NUL or long runs can
 * be told apart.
 */
#include "storage/foundation/Validators.h"

#include <gtest/gtest.h>

#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

// std::string keeps exact lengths, including embedded NUL bytes.
struct Case {
    std::string text;
    bool valid;
};

using Validator = bool (*)(const std::string&);

void ExpectAll(Validator validator, std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, validator(c.text)) << "\"" << c.text << "\" (" << c.text.size() << " bytes)";
    }
}

TEST(ValidatorsTest, BucketName)
{
    // Bucket names are 3 to 63 bytes of lower-case letters, digits and "-", with no "-" at either
    // end. Dots, underscores, non-ASCII bytes and an inner NUL are rejected, the last showing the
    // check covers the full std::string rather than stopping at the NUL.
    ExpectAll(IsValidBucketName, {
        {"abc", true},
        {"a-1", true},
        {"0-9", true},
        {std::string(63, 'a'), true},
        {"ab", false},
        {std::string(64, 'a'), false},
        {"", false},
        {"Abc", false},
        {"-ab", false},
        {"ab-", false},
        {"a_b", false},
        {"a.b", false},
        {"ab\xC3\xA9", false},
        {std::string("ab\0c", 4), false},
    });
}

TEST(ValidatorsTest, ObjectKey)
{
    // Object keys are 1 to 1023 bytes, and a leading "/" is allowed while a leading backslash is
    // not.
    ExpectAll(IsValidObjectKey, {
        {"a", true},
        {"/leading/slash", true},
        {std::string(1023, 'k'), true},
        {"", false},
        {"\\back", false},
        {std::string(1024, 'k'), false},
    });
}

TEST(ValidatorsTest, ChannelName)
{
    // Channel names are 1 to 1023 bytes and contain no "/".
    ExpectAll(IsValidChannelName, {
        {"channel", true},
        {std::string(1023, 'c'), true},
        {"", false},
        {"a/b", false},
        {std::string(1024, 'c'), false},
    });
}

TEST(ValidatorsTest, LoggingPrefix)
{
    // The prefix may be empty; otherwise it starts with a letter, goes on with letters, digits or
    // "-", and is at most 32 bytes.
    ExpectAll(IsValidLoggingPrefix, {
        {"", true},
        {"a", true},
        {"Log-2024", true},
        {"a" + std::string(31, '1'), true},
        {"a" + std::string(32, '1'), false},
        {"1abc", false},
        {"-abc", false},
        {"a_b", false},
        {"a b", false},
    });
}

TEST(ValidatorsTest, PlaylistName)
{
    // Names must end in ".m3u8" in any case and total at most 128 bytes, so 123 plus 5 passes and
    // 124 plus 5 fails. The stem must be non-empty, must not end in ".", and must hold no "/" or
    // leading backslash.
    ExpectAll(IsValidPlaylistName, {
        {"a.m3u8", true},
        {"a.M3U8", true},
        {"play.list.m3u8", true},
        {std::string(123, 'p') + ".m3u8", true},
        {std::string(124, 'p') + ".m3u8", false},
        {".m3u8", false},
        {"a/b.m3u8", false},
        {"a..m3u8", false},
        {"a.m3u8x", false},
        {"ab.m3u", false},
        {"\\a.m3u8", false},
        {"abcdefg", false},
        {"", false},
    });
}

TEST(ValidatorsTest, TagKeyAndValue)
{
    // Tag keys are 1 to 128 bytes, while tag values may be empty and go up to 256 bytes.
    ExpectAll(IsValidTagKey, {{"k", true}, {std::string(128, 'k'), true}, {"", false}, {std::string(129, 'k'), false}});
    ExpectAll(IsValidTagValue, {{"", true}, {std::string(256, 'v'), true}, {std::string(257, 'v'), false}});
}

TEST(ValidatorsTest, Ipv4Address)
{
    // Exactly four dot-separated decimal parts, each 0 to 255 with no leading zero except a lone
    // "0". A sign, a port, or an extra or empty part is rejected.
    ExpectAll(IsIpv4Address, {
        {"10.0.0.1", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"192.168.100.99", true},
        {"256.1.1.1", false},
        {"1.1.1.256", false},
        {"01.2.3.4", false},
        {"1.2.3.04", false},
        {"10.0.0.1:8080", false},
        {"10.0.0.1.", false},
        {".10.0.0.1", false},
        {"10.0.0", false},
        {"10.0.0.1.5", false},
        {"10..0.1", false},
        {"a.b.c.d", false},
        {"bucket.example.com", false},
        {"", false},
        {"+1.2.3.4", false},
    });
}

TEST(ValidatorsTest, BucketArn)
{
    // The prefix is matched regardless of case but the name keeps its own. A wrong colon count, an
    // empty name, empty text or null gives "".
    EXPECT_EQ("qrn:yss:::my-bucket", BucketNameToArn("my-bucket"));
    EXPECT_EQ("my-bucket", BucketNameFromArn("qrn:yss:::my-bucket"));
    EXPECT_EQ("MyBucket", BucketNameFromArn("QRN:YSS:::MyBucket"));
    EXPECT_EQ("", BucketNameFromArn("qrn:yss:::"));
    EXPECT_EQ("", BucketNameFromArn("qrn:yss::MyBucket"));
    EXPECT_EQ("", BucketNameFromArn("qrn"));
    EXPECT_EQ("", BucketNameFromArn(""));
    EXPECT_EQ("", BucketNameFromArn(nullptr));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
