/*
 * Exercises signed URLs end to end against an emulator: generating them for put, get and RTMP,
 * sending requests by URL, and checking expiry, tampering, CRC faults, file forms and log
 * redaction. Helpers split a URL's query, take one parameter still encoded, collect SDK log lines
 * in a static vector, and compute HMAC-SHA1 in Base64 so expected signatures are worked out apart
 * from the client. The put and get test runs once with a security token and once without.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "EmulatorClientFixture.h"
#include "storage/foundation/Encoding.h"
#include "storage/foundation/SdkLog.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// The query of a URL as name and decoded value.
std::map<std::string, std::string> QueryOf(const std::string& url)
{
    // Everything after the first '?' is split on '&'; a name without '=' maps to an empty value
    // and a repeated name keeps its last value, so "x?a=1&b" gives a="1", b="". With no '?', npos
    // + 1 wraps to 0 and the whole string is parsed.
    std::map<std::string, std::string> query;
    std::string rest = url.substr(url.find('?') + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const std::size_t equals = pair.find('=');
        query[pair.substr(0, equals)] = equals == std::string::npos ? "" : UrlDecode(pair.substr(equals + 1));
        rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
    }
    return query;
}

// A parameter's value as the URL carries it, encoded.
std::string RawParameter(const std::string& url, const std::string& name)
{
    // The value runs from just after "name=" to the next '&', or to the end when none follows
    // because substr clamps the count; it stays percent-encoded so it can be searched for verbatim
    // in log lines.
    const std::size_t start = url.find(name + "=") + name.size() + 1;
    return url.substr(start, url.find('&', start) - start);
}

std::vector<std::string>& LoggedLines()
{
    // Static so that KeepLine, a plain function callback with no user data, can reach it; callers
    // clear it before capturing.
    static std::vector<std::string> lines;
    return lines;
}

void KeepLine(SdkLogLevel, const std::string& line)
{
    LoggedLines().push_back(line);
}

std::string HmacSha1Base64(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    // A SHA-1 digest is 20 bytes, which encodes to 28 Base64 characters plus the terminator
    // EVP_EncodeBlock writes, well inside 64 bytes.
    unsigned char encoded[64] = {};
    EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return reinterpret_cast<const char*>(encoded);
}

// The bool parameter chooses whether the facade is built with a temporary security token.
class PresignedUrlTest : public EmulatorClientFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PresignedUrlTest, PutAndGetThroughSignedUrls)
{
    const bool withToken = GetParam();
    const auto client = NewFacade(withToken);

    SignedUrlRequest putUrl(kBucket, "shared/file.txt", HttpMethod::Put);
    putUrl.SetContentType("text/plain");
    putUrl.UserMetaData()["owner"] = "me";
    const StringOutcome signedPut = client->GenerateSignedUrl(putUrl);
    ASSERT_TRUE(signedPut.isSuccess());
    // The token appears in the query only when the facade has one.
    EXPECT_EQ(withToken, QueryOf(signedPut.result()).count("security-token") == 1);

    // The put sends the same content type and owner metadata that the URL was generated with.
    ObjectMeta meta;
    meta.SetContentType("text/plain");
    meta.AddUserHeader("owner", "me");
    const PutObjectOutcome put = client->PutObjectByUrl(signedPut.result(), Body("by url"), meta);
    ASSERT_TRUE(put.isSuccess()) << put.error().Code() << ": " << put.error().Message();
    EXPECT_EQ("by url", emulator->ReadObject(kBucket, "shared/file.txt").value_or(""));

    SignedUrlRequest getUrl(kBucket, "shared/file.txt");
    // Asks for a Content-Disposition override on the answer, checked below as "attachment".
    getUrl.AddResponseHeaders(ResponseHeaderOverride::ContentDisposition, "attachment");
    const StringOutcome signedGet = client->GenerateSignedUrl(getUrl);
    ASSERT_TRUE(signedGet.isSuccess());
    const GetObjectOutcome got = client->GetObjectByUrl(signedGet.result());
    ASSERT_TRUE(got.isSuccess()) << got.error().Code() << ": " << got.error().Message();
    EXPECT_EQ("by url", ReadWholeStream(got.result().Content()));
    EXPECT_EQ("attachment", got.result().MetaData().ContentDisposition());
    EXPECT_EQ("me", got.result().MetaData().UserMetaData().at("owner"));
    // An object fetched by URL carries no bucket name in its result.
    EXPECT_EQ("", got.result().Bucket());
}

// The name generator gives the two runs readable suffixes instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutToken, PresignedUrlTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithToken" : "WithoutToken");
                         });

using SignedUrlTest = EmulatorClientFixture;

TEST_F(SignedUrlTest, AnExpiredOrTamperedUrlIsRefused)
{
    const auto client = NewFacade();
    ASSERT_TRUE(emulator->PutObject(kBucket, "a.txt", "abc"));
    // The URL expires 60 seconds after now, so it works at once and fails once the emulator's
    // clock is moved 120 seconds ahead.
    const std::string url =
        client->GenerateSignedUrl(kBucket, "a.txt", static_cast<std::int64_t>(std::time(nullptr)) + 60).result();
    ASSERT_TRUE(client->GetObjectByUrl(url).isSuccess());

    emulator->SetClockOffset(120);
    const GetObjectOutcome expired = client->GetObjectByUrl(url);
    EXPECT_FALSE(expired.isSuccess());
    EXPECT_EQ("AccessDenied", expired.error().Code());
    // The offset is reset so the tampered check below is judged only on its signature.
    emulator->SetClockOffset(0);

    std::string tampered = url;
    // Swapping the key in the path while keeping the signature makes the signature no longer match
    // the resource.
    tampered.replace(tampered.find("a.txt"), 5, "b.txt");
    EXPECT_EQ("SignatureDoesNotMatch", client->GetObjectByUrl(tampered).error().Code());
}

TEST_F(SignedUrlTest, AWrongCrc64OnAGetByUrlFails)
{
    const auto client = NewFacade();
    ASSERT_TRUE(emulator->PutObject(kBucket, "a.txt", "abc"));
    YssEmulator::FaultRule rule;
    rule.operation = "GetObject";
    rule.action = YssEmulator::FaultAction::WrongCrc64;
    rule.count = -1;
    // The emulator answers GetObject with a wrong CRC64, and the client reports a client error
    // instead of the body.
    emulator->AddFaultRule(rule);
    const GetObjectOutcome got = client->GetObjectByUrl(client->GenerateSignedUrl(kBucket, "a.txt").result());
    EXPECT_FALSE(got.isSuccess());
    EXPECT_EQ("ClientError:100001", got.error().Code());
}

// The answer is lost on a kept connection, so libcurl sends the request again
// by itself and names its URL at info level, the level the program logs at.
TEST_F(SignedUrlTest, ARequestSentAgainByTheTransportIsLoggedWithoutItsCredentials)
{
    const auto client = NewFacade(true);
    ASSERT_TRUE(emulator->PutObject(kBucket, "a.txt", "abc"));
    const std::string url = client->GenerateSignedUrl(kBucket, "a.txt").result();
    ASSERT_TRUE(client->GetObjectByUrl(url).isSuccess());
    YssEmulator::FaultRule rule;
    rule.operation = "GetObject";
    rule.action = YssEmulator::FaultAction::LoseAnswer;
    emulator->AddFaultRule(rule);
    // The callback and info level are set only around the one call and turned off after it, so
    // other tests log nothing into the vector.
    LoggedLines().clear();
    SetSdkLogCallback(&KeepLine);
    SetSdkLogLevel(LogLevelInfo);
    const GetObjectOutcome got = client->GetObjectByUrl(url);
    SetSdkLogCallback(nullptr);
    SetSdkLogLevel(LogLevelOff);
    ASSERT_TRUE(got.isSuccess()) << got.error().Code();
    // Exactly one answer was lost, so the transport repeated the request once and still got the
    // object.
    ASSERT_EQ(1, emulator->FaultFireCount());

    // Each line naming the repeated URL must show Expires, keep the access key id, and redact both
    // the signature and the token; no line may hold the raw encoded signature or the token value.
    std::size_t namedAgain = 0;
    for (const std::string& line : LoggedLines()) {
        if (line.find("Issue another request to this URL:") != std::string::npos) {
            ++namedAgain;
            EXPECT_NE(std::string::npos, line.find("?Expires=")) << line;
            EXPECT_NE(std::string::npos, line.find("&Signature=<redacted>&YSSAccessKeyId=ak-temp&")) << line;
            EXPECT_NE(std::string::npos, line.find("&security-token=<redacted>'")) << line;
        }
        EXPECT_EQ(std::string::npos, line.find(RawParameter(url, "Signature"))) << line;
        EXPECT_EQ(std::string::npos, line.find("token-temp")) << line;
    }
    EXPECT_EQ(1u, namedAgain);
}

TEST_F(SignedUrlTest, APutByUrlOfAFileThatCannotBeOpenedSendsNothing)
{
    const auto client = NewFacade();
    const std::string url = client->GenerateSignedUrl(kBucket, "x", 4102444800, HttpMethod::Put).result();
    // The std::string argument is a file path; an unopenable path fails with ValidateError and the
    // empty request log shows nothing reached the emulator.
    const PutObjectOutcome put = client->PutObjectByUrl(url, std::string("/no/such/dir/file.bin"));
    EXPECT_FALSE(put.isSuccess());
    EXPECT_EQ("ValidateError", put.error().Code());
    EXPECT_TRUE(emulator->RequestLog().empty());
}

TEST_F(SignedUrlTest, ByUrlFileFormsReadAndWriteFiles)
{
    const auto client = NewFacade();
    const std::string source = ::testing::TempDir() + "by_url_source.txt";
    const std::string target = ::testing::TempDir() + "by_url_target.txt";
    std::ofstream(source) << "from a file";
    // The target starts with longer content, so an exact match proves the download replaced the
    // file rather than writing over its start.
    std::ofstream(target) << "an older and longer content";
    const std::string putUrl = client->GenerateSignedUrl(kBucket, "f.txt", 4102444800, HttpMethod::Put).result();
    ASSERT_TRUE(client->PutObjectByUrl(putUrl, source).isSuccess());
    ASSERT_TRUE(client->GetObjectByUrl(client->GenerateSignedUrl(kBucket, "f.txt").result(), target).isSuccess());
    std::ifstream in(target);
    EXPECT_EQ("from a file", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    std::remove(source.c_str());
    std::remove(target.c_str());
}

TEST_F(SignedUrlTest, SignedUrlsRefuseBadNamesAndCoverTheToken)
{
    const auto client = NewFacade(true);
    // An invalid bucket name is refused with ValidateError before any URL is produced.
    const StringOutcome bad = client->GenerateSignedUrl("Bad_Bucket", "k");
    EXPECT_EQ("ValidateError", bad.error().Code());
    EXPECT_EQ("The Bucket or Key is invalid.", bad.error().Message());

    const StringOutcome url = client->GenerateSignedUrl(kBucket, "k", 4102444800);
    const auto query = QueryOf(url.result());
    EXPECT_EQ("4102444800", query.at("Expires"));
    EXPECT_EQ("ak-temp", query.at("YSSAccessKeyId"));
    EXPECT_EQ("token-temp", query.at("security-token"));
    // The expected string has GET, two empty lines, the Expires value, then the resource with the
    // security token as a sub-resource, signed with "sk-temp".
    EXPECT_EQ(HmacSha1Base64("sk-temp", "GET\n\n\n4102444800\n/bucket/k?security-token=token-temp"),
              query.at("Signature"));
}

TEST_F(SignedUrlTest, RtmpUrlCarriesTheSignatureOfItsCanonicalForm)
{
    const auto client = NewFacade(true);
    const StringOutcome url =
        client->GenerateRTMPSignedUrl(GenerateRTMPSignedUrlRequest(kBucket, "channel", "index.m3u8", 4102444800));
    ASSERT_TRUE(url.isSuccess());
    // The URL must begin with the rtmp scheme, the endpoint, "/live" and the bucket and channel.
    EXPECT_EQ(0u, url.result().find("rtmp://" + emulator->Endpoint() + "/live/bucket/channel?"));
    const auto query = QueryOf(url.result());
    EXPECT_EQ("index.m3u8", query.at("playlistName"));
    // The RTMP form signs Expires, then each parameter as "name:value" on its own line, then
    // "/bucket/channel".
    EXPECT_EQ(HmacSha1Base64("sk-temp",
                             "4102444800\nplaylistName:index.m3u8\nsecurity-token:token-temp\n/bucket/channel"),
              query.at("Signature"));

    // An expiry of 0, a playlist not ending in .m3u8 and a channel name with a slash all fail with
    // the same message.
    for (const GenerateRTMPSignedUrlRequest& bad :
         {GenerateRTMPSignedUrlRequest(kBucket, "channel", "index.m3u8", 0),
          GenerateRTMPSignedUrlRequest(kBucket, "channel", "index.txt", 1),
          GenerateRTMPSignedUrlRequest(kBucket, "a/b", "index.m3u8", 1)}) {
        const StringOutcome refused = client->GenerateRTMPSignedUrl(bad);
        EXPECT_EQ("The Bucket or ChannelName or PlayListName or Expires is invalid.", refused.error().Message());
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
