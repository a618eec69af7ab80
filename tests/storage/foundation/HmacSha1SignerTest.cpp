/*
 * Checks HmacSha1Signer against fixed Base64 digests and its reported identity. It also builds
 * canonical strings with CanonicalStringBuilder, using keys from SimpleCredentialsProvider, and
 * signs them end to end. These last two tests pin the exact canonical text for a part upload, and
 * the signature for an RTMP URL.
 */
#include "storage/foundation/HmacSha1Signer.h"

#include <gtest/gtest.h>

#include "storage/foundation/CanonicalStringBuilder.h"
#include "storage/foundation/SimpleCredentialsProvider.h"

namespace QuendalCloud {
namespace YSS {
namespace {

struct SignCase
{
    const char* text;
    const char* secret;
    const char* expected;
};

// Expected values computed independently with `openssl dgst -sha1 -hmac`.
TEST(HmacSha1SignerTest, KnownAnswers)
{
    const SignCase cases[] = {
        {"The quick brown fox jumps over the lazy dog", "key", "3nybhbi3iqa8ino29wqQcBydtNk="},
        {"abc", "", "m0qRjzmNdNPjZ5cKujy+VOTStdk="},
        {"PUT\n\ntext/plain\nThu, 01 Jan 1970 00:00:00 GMT\nx-yss-meta-author:alice\n/b/k",
         "secret", "zLC+Ky332dvHi2LBw//rZ0zekdQ="},
        {"", "secret", ""},
        {"", "", ""},
    };
    const HmacSha1Signer signer;
    for (const SignCase& c : cases) {
        EXPECT_EQ(c.expected, signer.generate(c.text, c.secret)) << c.text;
    }
}

TEST(HmacSha1SignerTest, Identity)
{
    const HmacSha1Signer signer;
    EXPECT_EQ(0, signer.type());
    EXPECT_EQ("HMAC-SHA1", signer.name());
    EXPECT_EQ("1.0", signer.version());
}

// A multipart part upload with a temporary credential, signed the way the
// storage client does it.
TEST(HmacSha1SignerTest, SignsAPartUploadWithSecurityToken)
{
    SimpleCredentialsProvider provider("AccessKeyIdExample", "AccessKeySecretExample", "tok");
    const Credentials credentials = provider.getCredentials();
    const HmacSha1Signer signer;

    HeaderMap headers = {
        {"Content-MD5", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"Content-Type", "application/octet-stream"},
        {"Content-Length", "0"},
        {"Date", "Wed, 21 Oct 2015 07:28:00 GMT"},
        {"x-yss-meta-a", "1"},
    };
    // The temporary credential's token goes in as a signed x-yss- header.
    headers["x-yss-security-token"] = credentials.securityToken();
    CanonicalStringBuilder builder(signer.version());
    // The canonical string is the method, Content-MD5, Content-Type and date lines, then the
    // x-yss- headers as name:value, then the resource with its sub-resources after '?', joined by
    // '&'. Content-Length is not part of it, and the space in the key stays as it is.
    builder.build("PUT", "/bucket/dir/file name.mp4", headers["Date"], headers,
                  {{"partNumber", "2"}, {"uploadId", "0A1B"}});

    EXPECT_EQ("PUT\n1B2M2Y8AsgTpgAmY7PhCfg==\napplication/octet-stream\n"
              "Wed, 21 Oct 2015 07:28:00 GMT\nx-yss-meta-a:1\nx-yss-security-token:tok\n"
              "/bucket/dir/file name.mp4?partNumber=2&uploadId=0A1B",
              builder.canonicalString());
    EXPECT_EQ("STMYES3KhxDRgMqho8ScvB/Wf4g=",
              signer.generate(builder.canonicalString(), credentials.accessKeySecret()));
}

TEST(HmacSha1SignerTest, SignsAnRtmpUrl)
{
    CanonicalStringBuilder builder("1.0");
    // Builds the RTMP canonical string from an expiry, the channel path and a playlist parameter;
    // only the resulting signature is checked.
    builder.buildRtmp("1700000000", "/b/ch1", {{"playlistName", "p.m3u8"}});
    EXPECT_EQ("HaLctXuGOYQ7C86u/d1HptaQ8lg=",
              HmacSha1Signer().generate(builder.canonicalString(), "AccessKeySecretExample"));
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
