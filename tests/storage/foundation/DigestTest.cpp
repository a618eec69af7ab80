/*
 * Checks the MD5 helpers against known digests in both uppercase hex and Base64 form. A null
 * pointer gives an empty string, but a non-null zero-length buffer gives the empty-input digest.
 * The stream forms hash the whole stream from its start and then put the read position back.
 * GetStreamLength reports the size without moving the position, and -1 when the stream cannot
 * seek.
 */
#include "storage/foundation/Digest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace QuendalCloud {
namespace YSS {
namespace {

const char kFox[] = "The quick brown fox jumps over the lazy dog";

TEST(DigestTest, KnownAnswers)
{
    EXPECT_EQ("D41D8CD98F00B204E9800998ECF8427E", ComputeMd5Hex(std::string()));
    EXPECT_EQ("1B2M2Y8AsgTpgAmY7PhCfg==", ComputeContentMd5(std::string()));
    EXPECT_EQ("9E107D9D372BB6826BD81D3542A419D6", ComputeMd5Hex(kFox));
    EXPECT_EQ("nhB9nTcrtoJr2B01QqQZ1g==", ComputeContentMd5(kFox));
}

TEST(DigestTest, NullPointerGivesEmptyButEmptyBufferDoesNot)
{
    EXPECT_EQ("", ComputeMd5Hex(nullptr, 0));
    EXPECT_EQ("", ComputeContentMd5(nullptr, 0));
    EXPECT_EQ("D41D8CD98F00B204E9800998ECF8427E", ComputeMd5Hex("", 0));
}

TEST(DigestTest, StreamFormsReadWholeStreamAndKeepPosition)
{
    // Longer than one 2048-byte block and not a multiple of it.
    std::string body;
    // 700 copies of the 43-character phrase make 30100 bytes, which is 14 full 2048-byte blocks
    // plus a partial one.
    for (int i = 0; i < 700; ++i) {
        body += kFox;
    }
    std::stringstream stream(body);
    // Starting at offset 10 shows that hashing begins at the stream start, because the results
    // must match the digest of the whole body.
    stream.seekg(10);
    EXPECT_EQ(ComputeContentMd5(body), ComputeContentMd5(stream));
    EXPECT_EQ(10, stream.tellg());
    EXPECT_EQ(ComputeMd5Hex(body), ComputeMd5HexOfStream(stream));
    EXPECT_EQ(10, stream.tellg());
    char next = 0;
    EXPECT_TRUE(stream.get(next));
    EXPECT_EQ(body[10], next);
}

TEST(DigestTest, StreamAtEndIsReadFromStartAndLeftAtStart)
{
    std::stringstream stream{std::string(kFox)};
    std::string all;
    // No NUL is present, so this consumes everything and sets eofbit. The check below expects
    // hashing to clear that state and leave the stream at 0, not at its end.
    std::getline(stream, all, '\0');
    ASSERT_TRUE(stream.eof());
    EXPECT_EQ("9E107D9D372BB6826BD81D3542A419D6", ComputeMd5HexOfStream(stream));
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(0, stream.tellg());
}

TEST(DigestTest, StreamLengthKeepsPosition)
{
    std::stringstream stream{std::string(kFox)};
    stream.seekg(5);
    // sizeof counts the terminating NUL, so 44 - 1 = 43 bytes.
    EXPECT_EQ(static_cast<std::int64_t>(sizeof(kFox) - 1), GetStreamLength(stream));
    EXPECT_EQ(5, stream.tellg());
    std::stringstream empty;
    EXPECT_EQ(0, GetStreamLength(empty));
}

TEST(DigestTest, StreamThatCannotSeekHasNoLength)
{
    struct Unseekable : std::streambuf {
    } unseekable; // the base class refuses every seek
    std::istream stream(&unseekable);
    EXPECT_EQ(-1, GetStreamLength(stream));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
