/*
 * Drives the client's request pipeline against a scripted transport and checks what each composed
 * request carries and how each exchange becomes an outcome. Every test goes through the fixture's
 * Client() or NewClient(). Their HTTP client records each request and answers 200 unless a step
 * was queued with Then(). The tests cover validation that fails before anything is sent, endpoint
 * and whole-URL parsing, and the headers added around signing: length, digest, date, token,
 * authorization and user agent. They also cover CRC64 comparison and how a response, or a body
 * that cannot be read, turns into the typed result or error.
 */
#include <ctime>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedClientFixture.h"
#include "storage/foundation/Digest.h"
#include "storage/foundation/TimeFormat.h"
#include "storage/model/RequestFlag.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using RequestPipelineTest = ScriptedClientFixture;

// A request whose path is the whole URL, as the by-URL requests are.
class WholeUrlRequest : public YssRequest
{
public:
    // PathIsUrl makes the whole text the target, so the request bypasses the client's endpoint
    // and, as WholeUrlRequestIsSentUnsigned checks, goes out without Authorization or a security
    // token; CheckCrc64 shows up on the sent request as checkCrc64().
    explicit WholeUrlRequest(const std::string& url)
    {
        SetFlags(RequestFlag::PathIsUrl | RequestFlag::CheckCrc64);
        SetPath(url);
    }
};

// The invalid bucket name is caught locally. The error has no request id because no response
// existed, the transport saw no request, and the retry strategy was not consulted.
TEST_F(RequestPipelineTest, InvalidRequestFailsBeforeAnyTraffic)
{
    const PutObjectOutcome outcome = Client().PutObject(PutObjectRequest("Bad_Bucket", "k", Body("x")));

    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ("ValidateError", outcome.error().Code());
    EXPECT_EQ("The bucket name is invalid. A bucket name must  be comprised of lower-case characters, "
              "numbers or dash(-) with 3-63 characters long.",
              outcome.error().Message());
    EXPECT_EQ("", outcome.error().RequestId());
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_EQ(0, strategy->Decisions());
}

// Texts that name no host, or would let a port or scheme of their own choosing
// through; each is refused before anything is signed or sent.
const char* const kUnusableUrls[] = {
    "", "http://127.0.0.1:9abc", "127.0.0.1:-5", "http://127.0.0.1:0", "http://127.0.0.1:65536",
    "://127.0.0.1:9", "ht tp://127.0.0.1:9", "http://:9", "http://u@", "http://:pw@127.0.0.1:9",
};

// With an unusable endpoint, every endpoint-based call fails with the same ValidateError, whether
// it sends a request or only generates a URL. A whole-URL request on the same client still
// succeeds. Each of the ten texts therefore sends exactly one whole-URL request, so the transport
// ends with std::size(kUnusableUrls), that is 10, requests and nothing else.
TEST_F(RequestPipelineTest, AnEndpointThatDoesNotParseFailsBeforeAnyTraffic)
{
    for (const char* endpoint : kUnusableUrls) {
        SCOPED_TRACE(endpoint);
        const auto client = NewClient(options, endpoint);
        for (const YssError& error :
             {client->PutObject(PutObjectRequest("bucket", "k", Body("x"))).error(),
              client->ListBuckets(ListBucketsRequest()).error(),
              client->GenerateSignedUrl(SignedUrlRequest("bucket", "k")).error(),
              client->GenerateRTMPSignedUrl(GenerateRTMPSignedUrlRequest("bucket", "channel", "a.m3u8", 1)).error()}) {
            EXPECT_EQ("ValidateError", error.Code());
            EXPECT_EQ("The endpoint is invalid.", error.Message());
        }
        // A whole-URL request does not go to the endpoint.
        EXPECT_TRUE(client->ExecuteRequest(WholeUrlRequest("http://127.0.0.1:9/bucket/k"), HttpMethod::Get)
                        .isSuccess());
    }
    EXPECT_EQ(std::size(kUnusableUrls), http->Requests().size());
    EXPECT_EQ(0, strategy->Decisions());
}

// The same texts used as whole URLs fail with "The url is invalid." rather than the endpoint
// message. This holds for the by-URL helpers and for a raw ExecuteRequest alike, and none of them
// reaches the transport.
TEST_F(RequestPipelineTest, AWholeUrlThatDoesNotParseFailsBeforeAnyTraffic)
{
    for (const char* url : kUnusableUrls) {
        SCOPED_TRACE(url);
        for (const YssError& error : {Client().GetObjectByUrl(GetObjectByUrlRequest(url)).error(),
                                      Client().PutObjectByUrl(PutObjectByUrlRequest(url, Body("x"))).error(),
                                      Client().ExecuteRequest(WholeUrlRequest(url), HttpMethod::Get).error()}) {
            EXPECT_EQ("ValidateError", error.Code());
            EXPECT_EQ("The url is invalid.", error.Message());
        }
    }
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_EQ(0, strategy->Decisions());
}

TEST_F(RequestPipelineTest, AnEndpointOrUrlOfAnotherSchemeThanHttpFailsBeforeAnyTraffic)
{
    for (const char* text : {"file://127.0.0.1/tmp/folder", "ftp://127.0.0.1:21", "FILE://localhost/x"}) {
        SCOPED_TRACE(text);
        const auto client = NewClient(options, text);
        for (const YssError& error : {client->PutObject(PutObjectRequest("bucket", "k", Body("x"))).error(),
                                      client->GenerateSignedUrl(SignedUrlRequest("bucket", "k")).error(),
                                      Client().GetObjectByUrl(GetObjectByUrlRequest(text)).error()}) {
            EXPECT_EQ("ValidateError", error.Code());
            EXPECT_NE(std::string::npos, error.Message().find("is not http or https")) << error.Message();
        }
    }
    for (const char* text : {"HTTPS://127.0.0.1:9", "http://127.0.0.1:9", "127.0.0.1:9"}) {
        EXPECT_TRUE(NewClient(options, text)->PutObject(PutObjectRequest("bucket", "k", Body("x"))).isSuccess())
            << text;
    }
    EXPECT_EQ(3u, http->Requests().size());
}

TEST_F(RequestPipelineTest, AUrlInTheEndpointsQueryIsNotWhereRequestsGo)
{
    const std::string evil = "http://evil.invalid:80/";
    const auto client = NewClient(options, "127.0.0.1:9/?x=" + evil);
    ASSERT_TRUE(client->GetObject(GetObjectRequest("bucket", "k")).isSuccess());
    ASSERT_TRUE(client->GetObjectByUrl(GetObjectByUrlRequest("127.0.0.1:9/bucket/k?x=" + evil)).isSuccess());
    const StringOutcome signedUrl = client->GenerateSignedUrl(SignedUrlRequest("bucket", "k"));
    ASSERT_TRUE(signedUrl.isSuccess());

    for (const Url& url : {http->Requests()[0]->url(), http->Requests()[1]->url(), Url(signedUrl.result())}) {
        EXPECT_EQ("127.0.0.1", url.host());
        EXPECT_EQ(9, url.port());
        EXPECT_EQ("/bucket/k", url.path());
    }
    // The endpoint's query does not appear at all in the URL of the object request built from it.
    EXPECT_EQ("http://127.0.0.1:9/bucket/k", http->Requests()[0]->url().toString());
}

// A request with no body gets Content-Length: 0 on GET and POST. HEAD, DELETE and a bodiless PUT
// such as CopyObject get no Content-Length header, even when the caller's metadata set a length of
// 7.
TEST_F(RequestPipelineTest, BodilessRequestsCarryContentLengthOnlyForGetAndPost)
{
    struct Case
    {
        const char* name;
        std::function<void(YssClientImpl&)> run;
        HttpMethod method;
        const char* contentLength; // null: no header
    };
    const std::vector<Case> cases = {
        {"GetObject", [](YssClientImpl& c) { c.GetObject(GetObjectRequest("bucket", "k")); },
         HttpMethod::Get, "0"},
        {"InitiateMultipartUpload",
         [](YssClientImpl& c) { c.InitiateMultipartUpload(InitiateMultipartUploadRequest("bucket", "k")); },
         HttpMethod::Post, "0"},
        {"HeadObject", [](YssClientImpl& c) { c.HeadObject(HeadObjectRequest("bucket", "k")); },
         HttpMethod::Head, nullptr},
        {"DeleteObject", [](YssClientImpl& c) { c.DeleteObject(DeleteObjectRequest("bucket", "k")); },
         HttpMethod::Delete, nullptr},
        {"AbortMultipartUpload",
         [](YssClientImpl& c) { c.AbortMultipartUpload(AbortMultipartUploadRequest("bucket", "k", "u")); },
         HttpMethod::Delete, nullptr},
        {"CopyObject with its own Content-Length",
         [](YssClientImpl& c) {
             ObjectMeta meta;
             meta.SetContentLength(7);
             CopyObjectRequest request("bucket", "k", meta);
             request.SetCopySource("bucket", "source");
             c.CopyObject(request);
         },
         HttpMethod::Put, nullptr},
    };
    // One fixture client serves every case, and each run sends one request under the default 200
    // answer, so LastRequest() is the one that case just made.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.run(Client());
        const auto request = http->LastRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(testCase.method, request->method());
        EXPECT_FALSE(request->body());
        if (testCase.contentLength) {
            EXPECT_EQ(testCase.contentLength, request->header("Content-Length"));
        } else {
            EXPECT_FALSE(request->hasHeader("Content-Length"));
        }
    }
}

// With no caller values, a PutObject body "hello" gets Content-Length 5 and no Content-MD5. A
// caller's length of 3 is kept even though the body holds 5 bytes. CompleteMultipartUpload
// composes its own body, so the pipeline adds its MD5 and byte length, but a Content-MD5 the
// caller set replaces the computed one.
TEST_F(RequestPipelineTest, BodyGetsItsLengthAndDigestUnlessTheCallerGaveThem)
{
    const auto body = Body("hello");
    Client().PutObject(PutObjectRequest("bucket", "k", body));
    auto sent = http->LastRequest();
    EXPECT_EQ("5", sent->header("Content-Length"));
    EXPECT_FALSE(sent->hasHeader("Content-MD5"));
    // EXPECT_EQ on shared_ptr compares pointers, so this checks that the stream sent is the
    // caller's own object.
    EXPECT_EQ(body, sent->body());

    PutObjectRequest ownLength("bucket", "k", Body("hello"));
    ownLength.MetaData().SetContentLength(3);
    Client().PutObject(ownLength);
    EXPECT_EQ("3", http->LastRequest()->header("Content-Length"));

    const CompleteMultipartUploadRequest complete("bucket", "k", PartList{Part(1, "etag-1")}, "u");
    Client().CompleteMultipartUpload(complete);
    sent = http->LastRequest();
    // ComposeBody() is called again here and must yield the same text that was sent for the digest
    // and length to match.
    EXPECT_EQ(ComputeContentMd5(complete.ComposeBody()), sent->header("Content-MD5"));
    EXPECT_EQ(std::to_string(complete.ComposeBody().size()), sent->header("Content-Length"));

    CompleteMultipartUploadRequest ownDigest("bucket", "k", PartList{Part(1, "etag-1")}, "u");
    ownDigest.MetaData().SetContentMd5("caller-digest");
    Client().CompleteMultipartUpload(ownDigest);
    EXPECT_EQ("caller-digest", http->LastRequest()->header("Content-MD5"));
}

// A caller's x-yss-date becomes the Date header verbatim. Otherwise Date is the local clock plus
// the request date offset, so an offset of 86400 makes the header read one day ahead of now.
TEST_F(RequestPipelineTest, DateFollowsYssDateOrTheCorrectedClock)
{
    PutObjectRequest dated("bucket", "k", Body("x"));
    dated.MetaData().AddHeader("x-yss-date", "Wed, 01 Jan 2020 00:00:00 GMT");
    Client().PutObject(dated);
    EXPECT_EQ("Wed, 01 Jan 2020 00:00:00 GMT", http->LastRequest()->header("Date"));

    const std::int64_t offset = 86400;
    Client().SetRequestDateOffset(offset);
    const std::int64_t before = std::time(nullptr);
    Client().PutObject(PutObjectRequest("bucket", "k", Body("x")));
    const std::int64_t after = std::time(nullptr);
    const std::string date = http->LastRequest()->header("Date");
    // The send may cross a second boundary, so the formatted time of either the second before or
    // the second after the call is accepted.
    EXPECT_TRUE(date == FormatGmtTime(before + offset) || date == FormatGmtTime(after + offset)) << date;
}

// The provider's token goes into x-yss-security-token, and Authorization begins with "YSS ak:";
// rfind at position 0 is a prefix test. The user agent from the options replaces the one the
// caller set.
TEST_F(RequestPipelineTest, SignedRequestCarriesTokenAuthorizationAndOwnUserAgent)
{
    PutObjectRequest request("bucket", "k", Body("x"));
    request.MetaData().AddHeader("User-Agent", "someone-else");
    Client().PutObject(request);
    const auto sent = http->LastRequest();
    EXPECT_EQ("token", sent->header("x-yss-security-token"));
    EXPECT_EQ(0u, sent->header("Authorization").rfind("YSS ak:", 0));
    EXPECT_EQ(options.userAgent, sent->header("User-Agent"));

    // NewClient builds a fresh provider from the current securityToken, so clearing it gives a
    // client with an empty token. That client sends no token header but still signs.
    securityToken.clear();
    NewClient(options)->PutObject(PutObjectRequest("bucket", "k", Body("x")));
    EXPECT_FALSE(http->LastRequest()->hasHeader("x-yss-security-token"));
    EXPECT_EQ(0u, http->LastRequest()->header("Authorization").rfind("YSS ak:", 0));
}

// A whole-URL request keeps its query verbatim and is sent unsigned. The pipeline still adds
// User-Agent and Date, and Content-Length: 0 because it is a bodiless GET.
TEST_F(RequestPipelineTest, WholeUrlRequestIsSentUnsigned)
{
    const std::string url = "http://127.0.0.1:9/bucket/k?Expires=1&Signature=s";
    const YssOutcome outcome = Client().ExecuteRequest(WholeUrlRequest(url), HttpMethod::Get);

    ASSERT_TRUE(outcome.isSuccess());
    const auto sent = http->LastRequest();
    EXPECT_EQ(url, sent->url().toString());
    EXPECT_FALSE(sent->hasHeader("Authorization"));
    EXPECT_FALSE(sent->hasHeader("x-yss-security-token"));
    EXPECT_TRUE(sent->hasHeader("User-Agent"));
    EXPECT_TRUE(sent->hasHeader("Date"));
    EXPECT_EQ("0", sent->header("Content-Length"));
    EXPECT_TRUE(sent->checkCrc64());
}

// The service's x-yss-hash-crc64ecma is compared only when CRC64 is enabled, the request is not
// ranged and the header is present. The scripted transport sets no CRC result, and the expected
// message shows the calculated hash as 0, so service value "1" fails and "0" passes. Each case
// sends exactly one request, so a mismatch is reported, not resent.
TEST_F(RequestPipelineTest, Crc64IsComparedOnlyForWholeTransfersThatReportOne)
{
    struct Case
    {
        const char* name;
        bool enableCrc64;
        bool ranged;
        const char* serviceCrc; // null: the header is absent
        bool fails;
    };
    const std::vector<Case> cases = {
        {"mismatch", true, false, "1", true},
        {"match", true, false, "0", false},
        {"ranged", true, true, "1", false},
        {"no header", true, false, nullptr, false},
        {"switch off", false, false, "1", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        HeaderMap headers{{"x-yss-request-id", "rid-1"}};
        if (testCase.serviceCrc) {
            headers["x-yss-hash-crc64ecma"] = testCase.serviceCrc;
        }
        http->Then(ScriptedHttpClient::Respond(200, headers, "abc"));
        // Each case needs its own enableCrc64 setting, so it builds a client from a copy of the
        // options instead of reusing Client().
        ClientOptions clientOptions = options;
        clientOptions.enableCrc64 = testCase.enableCrc64;
        GetObjectRequest request("bucket", "k");
        if (testCase.ranged) {
            request.SetRange(0, 2);
        }
        const size_t sentBefore = http->Requests().size();

        const GetObjectOutcome outcome = NewClient(clientOptions)->GetObject(request);

        EXPECT_EQ(sentBefore + 1, http->Requests().size());
        ASSERT_EQ(!testCase.fails, outcome.isSuccess());
        if (testCase.fails) {
            // The message carries both hashes, the bytes the client counted (0 here) and the
            // request id taken from the response header.
            EXPECT_EQ("ClientError:100001", outcome.error().Code());
            EXPECT_EQ("Crc64 validation failed. Expected hash:1 not equal to calculated hash:0. "
                      "Transferd bytes:0. RequestId:rid-1",
                      outcome.error().Message());
            EXPECT_EQ("rid-1", outcome.error().RequestId());
        }
    }
}

// The step sets the CRC the transport would have computed. With ClientCrc64Header set, the client
// hands that value back in the result as a decimal x-yss-hash-crc64ecma-by-client header, here on
// a ranged 206 answer.
TEST_F(RequestPipelineTest, ClientCrcIsHandedBackWhenAsked)
{
    http->Then([](const std::shared_ptr<HttpRequest>& request) {
        request->setCrc64Result(12345);
        return ScriptedHttpClient::Respond(206)(request);
    });
    GetObjectRequest request("bucket", "k");
    request.SetRange(0, 9);
    request.SetFlags(request.Flags() | RequestFlag::ClientCrc64Header);

    const YssOutcome outcome = Client().ExecuteRequest(request, HttpMethod::Get);

    ASSERT_TRUE(outcome.isSuccess());
    const HeaderMap& headers = outcome.result().HeaderCollection();
    ASSERT_EQ(1u, headers.count("x-yss-hash-crc64ecma-by-client"));
    EXPECT_EQ("12345", headers.at("x-yss-hash-crc64ecma-by-client"));
}

// A successful exchange becomes the typed result. The result takes the request id header and an
// ETag with its quotes removed ("\"e-1\"" gives "e-1"), and the error code stays empty on success.
TEST_F(RequestPipelineTest, ExchangeBecomesTheOperationsResult)
{
    http->Then(ScriptedHttpClient::Respond(
        200, HeaderMap{{"x-yss-request-id", "rid-9"}, {"ETag", "\"e-1\""}, {"x-yss-hash-crc64ecma", "0"}}));
    const PutObjectOutcome put = Client().PutObject(PutObjectRequest("bucket", "k", Body("")));
    ASSERT_TRUE(put.isSuccess());
    EXPECT_EQ("rid-9", put.result().RequestId());
    EXPECT_EQ("e-1", put.result().ETag());
    EXPECT_EQ("", put.error().Code());

    const auto target = Body("");
    GetObjectRequest get("bucket", "dir/k");
    // Respond writes a 2xx body into the stream from the request's creator. The result's Content()
    // must therefore be that very target stream, and the key comes from the request.
    get.SetResponseStreamCreator([target]() { return target; });
    http->Then(ScriptedHttpClient::Respond(200, HeaderMap{{"x-yss-request-id", "rid-10"}}, "content"));
    const GetObjectOutcome got = Client().GetObject(get);
    ASSERT_TRUE(got.isSuccess());
    EXPECT_EQ(target, got.result().Content());
    EXPECT_EQ("dir/k", got.result().Key());
    EXPECT_EQ("rid-10", got.result().RequestId());

    http->Then(ScriptedHttpClient::Respond(200, HeaderMap{{"x-yss-request-id", "rid-11"}}));
    const VoidOutcome aborted = Client().AbortMultipartUpload(AbortMultipartUploadRequest("bucket", "k", "u"));
    ASSERT_TRUE(aborted.isSuccess());
    EXPECT_EQ("rid-11", aborted.result().RequestId());
    // Aborting an upload yields no body to parse, so ParseDone() stays false even on success.
    EXPECT_FALSE(aborted.result().ParseDone());
}

// A 200 answer whose body "not xml" cannot be read fails with each operation's own code and
// message. The error carries no request id even though the response header had "rid".
TEST_F(RequestPipelineTest, UnderstoodExchangeWithABodyTheResultCannotReadFails)
{
    struct Case
    {
        const char* name;
        std::function<YssError(YssClientImpl&)> run;
        const char* code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"InitiateMultipartUpload",
         [](YssClientImpl& c) {
             return c.InitiateMultipartUpload(InitiateMultipartUploadRequest("bucket", "k")).error();
         },
         "InitiateMultipartUploadError", "Parsing InitiateMultipartUploadResult fail"},
        {"ListParts", [](YssClientImpl& c) { return c.ListParts(ListPartsRequest("bucket", "k", "u")).error(); },
         "ListParts", "Parse Error"},
        {"CompleteMultipartUpload",
         [](YssClientImpl& c) {
             return c.CompleteMultipartUpload(
                        CompleteMultipartUploadRequest("bucket", "k", PartList{Part(1, "e")}, "u"))
                 .error();
         },
         "CompleteMultipartUpload", "The answer could not be read as the operation's result."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        http->Then(ScriptedHttpClient::Respond(200, HeaderMap{{"x-yss-request-id", "rid"}}, "not xml"));
        const YssError error = testCase.run(Client());
        EXPECT_EQ(testCase.code, error.Code());
        EXPECT_EQ(testCase.message, error.Message());
        EXPECT_EQ("", error.RequestId());
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
