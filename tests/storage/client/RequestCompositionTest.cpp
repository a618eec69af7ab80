/*
 * Tests how the client composes outgoing requests, with a scripted HTTP transport that records the
 * last request sent. PlainRequest lets a case pick bucket, key, extra headers and parameters, and
 * StreamRequest supplies a body stream. The cases cover a body of unknown length, the URL for each
 * endpoint form and CNAME setting, the signed string behind the Authorization header, CRC64 and
 * progress settings, and when a 203 status counts as a failure.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedClientFixture.h"
#include "storage/foundation/HmacSha1Signer.h"
#include "storage/model/RequestFlag.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using RequestCompositionTest = ScriptedClientFixture;

// A request with any bucket and key (either may be empty) and the headers
// and parameters it is given.
class PlainRequest : public YssRequest
{
public:
    PlainRequest(const std::string& bucket, const std::string& key, ParameterMap parameters = ParameterMap(),
                 HeaderMap headers = HeaderMap())
        : YssRequest(bucket, key), mParameters(std::move(parameters)), mHeaders(std::move(headers))
    {
    }

    // Both overrides return copies of the maps given at construction, so a case fully controls the
    // extra headers and parameters.
    HeaderMap ExtraHeaders() const override { return mHeaders; }
    ParameterMap ExtraParameters() const override { return mParameters; }

private:
    ParameterMap mParameters;
    HeaderMap mHeaders;
};

// A string buffer whose length cannot be learnt by seeking.
struct UnseekableBuffer : std::stringbuf
{
    using std::stringbuf::stringbuf;
    // Both seek overrides return -1, so any attempt to measure the stream by seeking fails.
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return -1; }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return -1; }
};

struct UnseekableBufferHolder
{
    explicit UnseekableBufferHolder(const std::string& text) : buffer(text) {}
    UnseekableBuffer buffer;
};

// The buffer is a base so that it is built before the stream that uses it.
class UnseekableBody : private UnseekableBufferHolder, public std::iostream
{
public:
    // Bases are built in declaration order, so the holder's buffer exists before std::iostream
    // receives its address.
    explicit UnseekableBody(const std::string& text) : UnseekableBufferHolder(text), std::iostream(&buffer) {}
};

class StreamRequest : public YssRequest
{
public:
    explicit StreamRequest(std::shared_ptr<std::iostream> body) : YssRequest("bucket", "k"), mBody(std::move(body)) {}

    std::shared_ptr<std::iostream> BodyStream() const override { return mBody; }

private:
    std::shared_ptr<std::iostream> mBody;
};

TEST_F(RequestCompositionTest, BodyOfUnknownLengthGoesWithoutContentLength)
{
    const auto body = std::make_shared<UnseekableBody>("data");

    // The outcome is ignored; only the request the transport recorded is checked.
    Client().ExecuteRequest(StreamRequest(body), HttpMethod::Put);

    const auto sent = http->LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->hasHeader("Content-Length"));
    // The body reaches the transport as the same shared stream, not a copy.
    EXPECT_EQ(body, sent->body());
}

TEST_F(RequestCompositionTest, UrlFollowsEndpointCnameBucketKeyAndParameters)
{
    struct Case
    {
        const char* name;
        const char* endpoint;
        bool cname;
        const char* bucket;
        const char* key;
        ParameterMap parameters;
        const char* url;
    };
    // An IP endpoint puts the bucket in the path and ignores CNAME, a name endpoint puts it in the
    // host, and a CNAME drops it. The key is encoded ("/" as %2F, space as %20), a missing scheme
    // becomes http, and parameters follow byte order ("a b", "max-parts", "uploads"), an empty
    // value written as the name alone.
    const char* ip = "http://127.0.0.1:9";
    const std::vector<Case> cases = {
        {"address, object", ip, false, "bucket", "dir/a b", {}, "http://127.0.0.1:9/bucket/dir%2Fa%20b"},
        {"address, bucket", ip, false, "bucket", "", {}, "http://127.0.0.1:9/bucket/"},
        {"address, service", ip, false, "", "", {}, "http://127.0.0.1:9/"},
        {"address ignores CNAME", ip, true, "bucket", "k", {}, "http://127.0.0.1:9/bucket/k"},
        {"name, object", "http://yss.example.com", false, "bucket", "k", {}, "http://bucket.yss.example.com/k"},
        {"name without scheme", "yss.example.com:8080", false, "bucket", "k", {},
         "http://bucket.yss.example.com:8080/k"},
        {"name, service", "http://yss.example.com", false, "", "", {}, "http://yss.example.com/"},
        {"CNAME", "https://cdn.example.com", true, "bucket", "k", {}, "https://cdn.example.com/k"},
        {"host after the last @", "http://u:p@ss@yss.example.com", false, "bucket", "k", {},
         "http://u:p@ss@bucket.yss.example.com/k"},
        {"parameters in byte order, empty value alone", ip, false, "bucket", "k",
         ParameterMap{{"uploads", ""}, {"max-parts", "5"}, {"a b", "c&d"}},
         "http://127.0.0.1:9/bucket/k?a%20b=c%26d&max-parts=5&uploads"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case copies the fixture options, so its CNAME switch reaches only the client built
        // for it.
        ClientOptions clientOptions = options;
        clientOptions.isCname = testCase.cname;

        NewClient(clientOptions, testCase.endpoint)
            ->ExecuteRequest(PlainRequest(testCase.bucket, testCase.key, testCase.parameters), HttpMethod::Get);

        ASSERT_TRUE(http->LastRequest());
        EXPECT_EQ(testCase.url, http->LastRequest()->url().toString());
    }
}

TEST_F(RequestCompositionTest, SignatureCoversResourceDateHeadersAndToken)
{
    const std::string date = "Wed, 01 Jan 2020 00:00:00 GMT";
    // The canonical head is the verb, an empty line, the content type and the date, then each
    // x-yss- header as "name:value"; the Date header sent equals the x-yss-date value.
    const std::string signedHeaders = "GET\n\ntext/plain\n" + date + "\nx-yss-date:" + date + "\nx-yss-meta-a:1\n";
    struct Case
    {
        const char* name;
        const char* bucket;
        const char* key;
        ParameterMap parameters;
        const char* token;
        std::string canonical;
    };
    // Unlike the URL, the signed resource keeps the key unencoded; only "acl" survives as a
    // sub-resource while "prefix" is left out, and with no token its header line is absent.
    const std::vector<Case> cases = {
        {"object, key not encoded", "bucket", "dir/a b", {}, "token",
         signedHeaders + "x-yss-security-token:token\n/bucket/dir/a b"},
        {"bucket ends in a slash", "bucket", "", {}, "token", signedHeaders + "x-yss-security-token:token\n/bucket/"},
        {"service is a slash alone", "", "", {}, "token", signedHeaders + "x-yss-security-token:token\n/"},
        {"sub-resources only", "bucket", "", ParameterMap{{"acl", ""}, {"prefix", "p"}}, "token",
         signedHeaders + "x-yss-security-token:token\n/bucket/?acl"},
        {"long-term key", "bucket", "k", {}, "", signedHeaders + "/bucket/k"},
    };
    const HeaderMap headers{{"Content-Type", "text/plain"}, {"x-yss-date", date}, {"x-yss-meta-a", "1"}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Set before NewClient so the new client signs with this case's token; an empty token
        // stands for a long-term key.
        securityToken = testCase.token;

        NewClient(options)->ExecuteRequest(
            PlainRequest(testCase.bucket, testCase.key, testCase.parameters, headers), HttpMethod::Get);

        const auto sent = http->LastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(date, sent->header("Date"));
        EXPECT_EQ(std::string(testCase.token).empty(), !sent->hasHeader("x-yss-security-token"));
        EXPECT_EQ("YSS ak:" + HmacSha1Signer().generate(testCase.canonical, "sk"), sent->header("Authorization"));
    }
}

// The counter's address also serves as user data, so the hook can check it gets back what it was
// registered with.
int gProgressCalls = 0;

void CountProgress(std::size_t, std::int64_t, std::int64_t, void* userData)
{
    ++gProgressCalls;
    EXPECT_EQ(static_cast<void*>(&gProgressCalls), userData);
}

TEST_F(RequestCompositionTest, TransferSettingsCarryProgressHookAndCrcSwitch)
{
    struct Case
    {
        const char* name;
        bool enableCrc64;
        int flags;
        bool checkCrc64;
    };
    // CRC64 checking is on only when both the client switch and the request flag are set; adding
    // PathIsUrl leaves that unchanged.
    const std::vector<Case> cases = {
        {"flag and switch", true, RequestFlag::CheckCrc64, true},
        {"no flag", true, 0, false},
        {"switch off", false, RequestFlag::CheckCrc64, false},
        {"whole URL", true, RequestFlag::PathIsUrl | RequestFlag::CheckCrc64, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ClientOptions clientOptions = options;
        clientOptions.enableCrc64 = testCase.enableCrc64;
        PlainRequest request("bucket", "k");
        request.SetFlags(testCase.flags);
        request.SetPath("http://127.0.0.1:9/bucket/k");
        request.SetTransferProgress(ProgressHook{&CountProgress, &gProgressCalls});

        NewClient(clientOptions)->ExecuteRequest(request, HttpMethod::Get);

        const auto sent = http->LastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(testCase.checkCrc64, sent->checkCrc64());
        EXPECT_EQ(static_cast<void*>(&gProgressCalls), sent->transferProgressUserData());
        ASSERT_TRUE(sent->transferProgress());
        // Calling the stored hook once with the counter reset proves it is CountProgress with the
        // registered user data.
        gProgressCalls = 0;
        sent->transferProgress()(1, 1, 1, sent->transferProgressUserData());
        EXPECT_EQ(1, gProgressCalls);
    }
}

TEST_F(RequestCompositionTest, Status203IsAnErrorOnlyForCallbackRequests)
{
    struct Case
    {
        const char* name;
        HeaderMap headers;
        ParameterMap parameters;
        bool fails;
    };
    // A 203 fails only with a callback, given as the x-yss-callback header or the callback
    // parameter; callback-var alone leaves it a success that keeps code 203.
    const std::vector<Case> cases = {
        {"plain", {}, {}, false},
        {"callback header", HeaderMap{{"x-yss-callback", "e30="}}, {}, true},
        {"callback in the query", {}, ParameterMap{{"callback", "e30="}}, true},
        {"only a callback variable", {}, ParameterMap{{"callback-var", "e30="}}, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        http->Then(ScriptedHttpClient::Respond(203, HeaderMap{{"x-yss-request-id", "rid-203"}}));

        const YssOutcome outcome = Client().ExecuteRequest(
            PlainRequest("bucket", "k", testCase.parameters, testCase.headers), HttpMethod::Put);

        ASSERT_EQ(!testCase.fails, outcome.isSuccess());
        if (testCase.fails) {
            EXPECT_EQ("ServerError:203", outcome.error().Code());
            EXPECT_EQ("HTTP status 203", outcome.error().Message());
            // The failure takes its request id from the 203 answer's header.
            EXPECT_EQ("rid-203", outcome.error().RequestId());
        } else {
            EXPECT_EQ(203, outcome.result().ResponseCode());
        }
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
