/*
 * Tests how the emulator checks signatures, dates, access keys, security tokens and presigned
 * URLs, sending raw requests through the fixture's client and reading the XML error bodies. Every
 * test starts with an object holding "hello" under key k, so a successful signed GET is easy to
 * recognise. ExpectError checks the status and the code. It also checks that the body's RequestId
 * matches the response header and that the body has a HostId element. The refusals are
 * table-driven: each RefusalCase becomes one test, named after the case.
 */
#include <ctime>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

class AuthenticationTest : public EmulatorFixture {
protected:
    void SetUp() override
    {
        EmulatorFixture::SetUp();
        ASSERT_TRUE(emulator->PutObject(kBucket, "k", "hello"));
    }

    // Wall-clock seconds, used to build Date values and expiry times.
    static int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

    void ExpectError(const RawResponse &response, long status, const std::string &code) const
    {
        EXPECT_EQ(response.status, status) << response.body;
        EXPECT_EQ(response.XmlElement("Code"), code) << response.body;
        EXPECT_EQ(response.XmlElement("RequestId"), response.Header("x-yss-request-id"));
        EXPECT_FALSE(response.XmlElement("RequestId").empty());
        EXPECT_NE(response.body.find("<HostId>"), std::string::npos);
    }
};

TEST_F(AuthenticationTest, SignedRequestIsAcceptedAndCarriesRequestId)
{
    RawResponse response = client->Get(kBucket, "k");
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.body, "hello");
    // The test fixes the request id's length at 24 characters.
    EXPECT_EQ(response.Header("x-yss-request-id").size(), 24u);
}

TEST_F(AuthenticationTest, WrongSecretGivesSignatureDoesNotMatchWithStringToSign)
{
    RawClient wrong(emulator->Endpoint(), kKeyId, "not-the-secret");
    RawRequest request;
    request.method = "PUT";
    request.bucket = kBucket;
    request.key = "k2";
    request.body = "x";
    request.headers = {{"Date", "Thu, 01 Jan 2032 00:00:00 GMT"}, {"Content-Type", "text/plain"},
                       {"X-Yss-Meta-Color", "  red  "}};
    emulator->SetClockOffset(1956528000 - Now());  // 2032-01-01, the date signed above
    RawResponse response = wrong.Send(request);
    ExpectError(response, 403, "SignatureDoesNotMatch");
    // The expected string shows the canonical form. The header name is lower-cased, the spaces
    // around the value are trimmed, the second line is empty, and the resource is the bucket
    // followed by the key.
    EXPECT_EQ(response.XmlElement("StringToSign"),
              "PUT\n\ntext/plain\nThu, 01 Jan 2032 00:00:00 GMT\nx-yss-meta-color:red\n/bucket/k2");
    // The refused PUT must not create the object.
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "k2"));
}

TEST_F(AuthenticationTest, SignatureCoversSubresourcesButNotOtherParameters)
{
    std::string uploadId = InitiateId("m");
    RawRequest request;
    request.bucket = kBucket;
    request.key = "m";
    request.params = {{"uploadId", uploadId}, {"max-parts", "5"}};
    // When the client signs it itself, the request with both parameters succeeds. So the two
    // failures below come only from the overridden string to sign.
    EXPECT_EQ(client->Send(request).status, 200);

    const std::string date = RawClient::HttpDate(Now());
    request.headers = {{"Date", date}};
    request.stringToSignOverride = "GET\n\n\n" + date + "\n/bucket/m";  // uploadId left out
    ExpectError(client->Send(request), 403, "SignatureDoesNotMatch");
    // Signing max-parts alongside uploadId fails as well, so only uploadId belongs in the signed
    // resource.
    request.stringToSignOverride = "GET\n\n\n" + date + "\n/bucket/m?max-parts=5&uploadId=" + uploadId;
    ExpectError(client->Send(request), 403, "SignatureDoesNotMatch");
}

TEST_F(AuthenticationTest, HeaderValuesAreSignedAsSent)
{
    // Percent signs and empty values must reach the check unchanged.
    RawResponse put = client->Put(kBucket, "p", "data", {{"x-yss-meta-note", "100%25 a%20b"}, {"x-yss-meta-empty", ""}});
    ASSERT_EQ(put.status, 200) << put.body;
    auto info = emulator->GetObjectInfo(kBucket, "p");
    ASSERT_TRUE(info);
    // The stored metadata keeps the percent escapes literally; they are not decoded.
    EXPECT_EQ(info->Header("x-yss-meta-note"), "100%25 a%20b");
}

// dateOffset shifts the Date header by that many seconds, and addDate false leaves the header out.
// keyId picks the access key, and status and code are the expected error.
struct RefusalCase {
    const char *name;
    int64_t dateOffset;
    bool addDate;
    const char *keyId;
    long status;
    const char *code;
};

class RefusalTest : public AuthenticationTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RequestIsRefused)
{
    const RefusalCase &c = GetParam();
    RawClient other(emulator->Endpoint(), c.keyId, kSecret);
    RawRequest request;
    request.bucket = kBucket;
    request.key = "k";
    request.addDate = c.addDate;
    request.dateOffsetSeconds = c.dateOffset;
    ExpectError(other.Send(request), c.status, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"UnknownKey", 0, true, "nobody", 403, "InvalidAccessKeyId"},
                      RefusalCase{"NoDate", 0, false, EmulatorFixture::kKeyId, 403, "AccessDenied"},
                      RefusalCase{"DateAhead", 16 * 60, true, EmulatorFixture::kKeyId, 403, "RequestTimeTooSkewed"},
                      RefusalCase{"DateBehind", -16 * 60, true, EmulatorFixture::kKeyId, 403,
                                  "RequestTimeTooSkewed"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(AuthenticationTest, DateWithinFifteenMinutesIsAccepted)
{
    RawRequest request;
    request.bucket = kBucket;
    request.key = "k";
    request.dateOffsetSeconds = 14 * 60;
    EXPECT_EQ(client->Send(request).status, 200);
}

TEST_F(AuthenticationTest, SkewIsJudgedAgainstTheOffsetClockAndReportsServerTime)
{
    // Moving the emulator clock an hour ahead makes the current Date look an hour behind. A Date
    // shifted by the same hour then passes.
    emulator->SetClockOffset(3600);
    RawResponse response = client->Get(kBucket, "k");
    ExpectError(response, 403, "RequestTimeTooSkewed");
    std::string serverTime = response.XmlElement("ServerTime");
    ASSERT_EQ(serverTime.size(), 24u);
    // Twenty-four characters ending in .000Z means whole seconds with zero milliseconds.
    EXPECT_EQ(serverTime.substr(19), ".000Z");

    RawRequest request;
    request.bucket = kBucket;
    request.key = "k";
    request.dateOffsetSeconds = 3600;
    EXPECT_EQ(client->Send(request).status, 200);
}

TEST_F(AuthenticationTest, AnonymousRequestNeedsAPublicBucket)
{
    RawRequest request;
    request.bucket = kBucket;
    request.key = "k";
    // Unsigned requests are refused on a private bucket. On a public-read bucket GET works, but
    // PUT is still refused.
    request.sign = false;
    ExpectError(client->Send(request), 403, "AccessDenied");

    ASSERT_TRUE(emulator->CreateBucket("public", "public-read"));
    ASSERT_TRUE(emulator->PutObject("public", "k", "open"));
    request.bucket = "public";
    EXPECT_EQ(client->Send(request).body, "open");
    request.method = "PUT";
    ExpectError(client->Send(request), 403, "AccessDenied");
}

TEST_F(AuthenticationTest, TemporaryKeyNeedsItsSecurityToken)
{
    emulator->AddCredentials("temp-id", "temp-secret", "token-1");
    RawClient withToken(emulator->Endpoint(), "temp-id", "temp-secret", "token-1");
    RawClient withoutToken(emulator->Endpoint(), "temp-id", "temp-secret");
    RawClient wrongToken(emulator->Endpoint(), "temp-id", "temp-secret", "token-2");
    // The token must match the key it was added with. A missing token, a different token and a
    // token on the long-term key all give the same mismatch code.
    RawClient tokenOnLongTermKey(emulator->Endpoint(), kKeyId, kSecret, "token-1");

    EXPECT_EQ(withToken.Get(kBucket, "k").status, 200);
    ExpectError(withoutToken.Get(kBucket, "k"), 403, "InvalidSecurityToken.MismatchWithAccessKey");
    ExpectError(wrongToken.Get(kBucket, "k"), 403, "InvalidSecurityToken.MismatchWithAccessKey");
    ExpectError(tokenOnLongTermKey.Get(kBucket, "k"), 403, "InvalidSecurityToken.MismatchWithAccessKey");

    // After expiry, the token that worked before gives a separate code.
    emulator->ExpireSecurityToken("token-1");
    ExpectError(withToken.Get(kBucket, "k"), 403, "SecurityTokenExpired");
}

TEST_F(AuthenticationTest, PresignedUrls)
{
    RawResponse ok = client->Fetch(client->PresignedUrl("GET", kBucket, "k", Now() + 60));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");

    // An expiry one second in the past is refused as AccessDenied, not as a signature mismatch.
    ExpectError(client->Fetch(client->PresignedUrl("GET", kBucket, "k", Now() - 1)), 403, "AccessDenied");

    std::string url = client->PresignedUrl("GET", kBucket, "k", Now() + 60);
    // A parameter appended after signing breaks the signature. The same override signed into the
    // URL is accepted and changes the Content-Type of the response.
    ExpectError(client->Fetch(url + "&response-content-type=text%2Fhtml"), 403, "SignatureDoesNotMatch");
    RawResponse overridden =
        client->Fetch(client->PresignedUrl("GET", kBucket, "k", Now() + 60, {{"response-content-type", "text/html"}}));
    EXPECT_EQ(overridden.Header("Content-Type"), "text/html");

    emulator->AddCredentials("temp-id", "temp-secret", "tok");
    RawClient temporary(emulator->Endpoint(), "temp-id", "temp-secret", "tok");
    // A presigned URL from a client holding a security token is accepted too.
    EXPECT_EQ(temporary.Fetch(temporary.PresignedUrl("GET", kBucket, "k", Now() + 60)).status, 200);
}

TEST_F(AuthenticationTest, VirtualHostStyleSignsTheBucketResource)
{
    RawRequest request;
    // The bucket is named only in the Host header, and the Name element checked below shows that
    // the emulator resolved it from there.
    request.headers = {{"Host", std::string(kBucket) + ".localhost:" + std::to_string(emulator->Port())}};
    // Path-less request on the bucket's host: resource "/bucket/" plus the key from the path.
    request.bucket = "";
    const std::string date = RawClient::HttpDate(Now());
    request.headers.emplace_back("Date", date);
    request.stringToSignOverride = "GET\n\n\n" + date + "\n/bucket/";
    RawResponse response = client->Send(request);
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.XmlElement("Name"), kBucket);
}

}  // namespace
}  // namespace YssEmulatorTest
