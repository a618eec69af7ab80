/*
 * Checks the client's retry loop: when the strategy is asked, how often a request is resent, and
 * which failures end the loop at once. The scripted transport plays queued answers in order and
 * then answers 200, so queuing N failures makes the first N attempts fail. It also covers the
 * clock-skew correction that a RequestTimeTooSkewed answer triggers. The remaining checks cover
 * the NullptrError for a missing response and the disable switch, which refuses requests or cuts
 * them short.
 */
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedClientFixture.h"
#include "storage/foundation/TimeFormat.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using RetryLoopTest = ScriptedClientFixture;

// Builds a service error document with the given code and ServerTime; the skew tests send it as
// the body of a 403.
std::string ErrorDocumentText(const std::string& code, const std::string& serverTime)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>" + code +
           "</Code>\n  <Message>The difference between the request time and the current time is too "
           "large.</Message>\n  <RequestId>rid</RequestId>\n  <ServerTime>" +
           serverTime + "</ServerTime>\n</Error>\n";
}

// A success on the first attempt sends one request and asks the strategy nothing.
TEST_F(RetryLoopTest, FirstSuccessNeverConsultsTheStrategy)
{
    EXPECT_TRUE(Client().PutObject(PutObjectRequest("bucket", "k", Body("x"))).isSuccess());
    EXPECT_EQ(0, strategy->Decisions());
    EXPECT_EQ(1u, http->Requests().size());
}

// Two 503 answers followed by the default 200 give three attempts. Each attempt is a new request
// object, but the retry sends the same body stream object as the first attempt.
TEST_F(RetryLoopTest, EveryAttemptIsComposedAfresh)
{
    http->Then(ScriptedHttpClient::Respond(503));
    http->Then(ScriptedHttpClient::Respond(503));

    EXPECT_TRUE(Client().PutObject(PutObjectRequest("bucket", "k", Body("x"))).isSuccess());

    const auto sent = http->Requests();
    ASSERT_EQ(3u, sent.size());
    EXPECT_NE(sent[0], sent[1]);
    EXPECT_EQ(sent[0]->body(), sent[2]->body());
}

// Five 500s are queued, but the default rules stop after four attempts. The strategy decided at
// retry counts 0 to 3 and was asked for a delay only after counts 0 to 2, so the fourth decision
// ended the loop. Without a strategy there is a single attempt, and the recording strategy, never
// installed, stays empty.
TEST_F(RetryLoopTest, StrategyIsAskedWithTheRetriesMadeSoFar)
{
    struct Case
    {
        const char* name;
        bool withStrategy;
        size_t attempts;
        std::vector<int> decided;
        std::vector<int> delayed;
    };
    const std::vector<Case> cases = {
        {"default rules", true, 4, {0, 1, 2, 3}, {0, 1, 2}},
        {"no strategy", false, 1, {}, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (int i = 0; i < 5; ++i) {
            http->Then(ScriptedHttpClient::Respond(500));
        }
        const auto recording = std::make_shared<ShortRetryStrategy>();
        ClientOptions clientOptions = options;
        clientOptions.retryStrategy = testCase.withStrategy ? recording : nullptr;
        const size_t sentBefore = http->Requests().size();

        const PutObjectOutcome outcome =
            NewClient(clientOptions)->PutObject(PutObjectRequest("bucket", "k", Body("x")));

        ASSERT_FALSE(outcome.isSuccess());
        EXPECT_EQ("ServerError:500", outcome.error().Code());
        EXPECT_EQ(testCase.attempts, http->Requests().size() - sentBefore);
        EXPECT_EQ(testCase.decided, recording->Decided());
        EXPECT_EQ(testCase.delayed, recording->Delayed());
        // Leftover queued 500s (one in the first case, four in the second) would leak into the
        // next case, so a fresh transport goes into both the member and the options.
        http = std::make_shared<ScriptedHttpClient>();
        options.httpClient = http;
    }
}

// A null response is reported as NullptrError after exactly one request, with no retry.
TEST_F(RetryLoopTest, MissingResponseIsANullptrError)
{
    http->Then([](const std::shared_ptr<HttpRequest>&) { return std::shared_ptr<HttpResponse>(); });

    const PutObjectOutcome outcome = Client().PutObject(PutObjectRequest("bucket", "k", Body("x")));

    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ("NullptrError", outcome.error().Code());
    EXPECT_EQ("HttpResponse is nullptr, should not be here.", outcome.error().Message());
    EXPECT_EQ(1u, http->Requests().size());
}

// The 403 carries a ServerTime 600 seconds ahead, and the retry must be dated by the corrected
// clock. Whole seconds may pass during the call, so any second from before to after, plus 600, is
// accepted.
TEST_F(RetryLoopTest, RequestRetriedAfterASkewReportIsDatedByTheServerClock)
{
    const std::int64_t before = std::time(nullptr);
    http->Then(ScriptedHttpClient::Respond(
        403, HeaderMap(), ErrorDocumentText("RequestTimeTooSkewed", FormatIso8601Time(before + 600))));

    EXPECT_TRUE(Client().PutObject(PutObjectRequest("bucket", "k", Body("x"))).isSuccess());

    const std::int64_t after = std::time(nullptr);
    const auto sent = http->Requests();
    ASSERT_EQ(2u, sent.size());
    bool dated = false;
    for (std::int64_t t = before; t <= after; ++t) {
        dated = dated || sent[1]->header("Date") == FormatGmtTime(t + 600);
    }
    EXPECT_TRUE(dated) << sent[1]->header("Date");
}

// The offset is learnt only when the switch is on, the code is RequestTimeTooSkewed and ServerTime
// parses. Each case uses a fresh client, so its offset starts at 0, and a 2-second tolerance
// absorbs the clock ticking.
TEST_F(RetryLoopTest, ClockSkewIsCorrectedOnlyForAParsableSkewReport)
{
    struct Case
    {
        const char* name;
        bool switchOn;
        const char* code;
        bool parsableTime;
        bool corrected;
    };
    const std::vector<Case> cases = {
        {"skewed", true, "RequestTimeTooSkewed", true, true},
        {"other 403", true, "AccessDenied", true, false},
        {"switch off", false, "RequestTimeTooSkewed", true, false},
        {"unparsable time", true, "RequestTimeTooSkewed", false, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::int64_t serverNow = std::time(nullptr) + 600;
        const std::string serverTime = testCase.parsableTime ? FormatIso8601Time(serverNow) : "soon";
        http->Then(ScriptedHttpClient::Respond(403, HeaderMap(),
                                               ErrorDocumentText(testCase.code, serverTime)));
        ClientOptions clientOptions = options;
        clientOptions.enableDateSkewAdjustment = testCase.switchOn;
        const auto client = NewClient(clientOptions);

        client->PutObject(PutObjectRequest("bucket", "k", Body("x")));

        if (testCase.corrected) {
            EXPECT_NEAR(600, client->RequestDateOffset(), 2);
        } else {
            EXPECT_EQ(0, client->RequestDateOffset());
        }
    }
}

// While disabled, calls fail with ClientError:100002 without sending anything or asking the
// strategy. EnableRequest restores normal sending.
TEST_F(RetryLoopTest, DisabledClientRefusesWithoutSending)
{
    Client().DisableRequest();
    EXPECT_FALSE(Client().IsRequestEnabled());

    const PutObjectOutcome refused = Client().PutObject(PutObjectRequest("bucket", "k", Body("x")));

    ASSERT_FALSE(refused.isSuccess());
    EXPECT_EQ("ClientError:100002", refused.error().Code());
    EXPECT_EQ("Disable all requests by upper.", refused.error().Message());
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_EQ(0, strategy->Decisions());

    Client().EnableRequest();
    EXPECT_TRUE(Client().PutObject(PutObjectRequest("bucket", "k", Body("x"))).isSuccess());
}

// A transport failure status such as 200006 becomes "ClientError:" plus that status, with the
// transport's message, after one request and no retry. If the HTTP client is disabled while the
// answer is being produced, the outcome is the disable error ClientError:100002 instead.
TEST_F(RetryLoopTest, TransportFailureKeepsItsStatusUnlessDisablingCutItShort)
{
    struct Case
    {
        const char* name;
        int status;
        const char* statusMessage;
        bool disableDuringTransfer;
        const char* code;
        const char* message;
    };
    const char* abortedText = "Operation was aborted by an application callback.";
    const std::vector<Case> cases = {
        {"cut short by disabling", 200042, abortedText, true, "ClientError:100002",
         "Disable all requests by upper."},
        {"aborted while enabled", 200042, abortedText, false, "ClientError:200042", abortedText},
        {"unresolved host", 200006, "Couldn't resolve host name.", false, "ClientError:200006",
         "Couldn't resolve host name."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        http->Then([this, testCase](const std::shared_ptr<HttpRequest>& request) {
            if (testCase.disableDuringTransfer) {
                http->disable();
            }
            auto response = ScriptedHttpClient::Respond(testCase.status)(request);
            response->setStatusMsg(testCase.statusMessage);
            return response;
        });
        const size_t sentBefore = http->Requests().size();

        const PutObjectOutcome outcome = Client().PutObject(PutObjectRequest("bucket", "k", Body("x")));

        ASSERT_FALSE(outcome.isSuccess());
        EXPECT_EQ(testCase.code, outcome.error().Code());
        EXPECT_EQ(testCase.message, outcome.error().Message());
        EXPECT_EQ(sentBefore + 1, http->Requests().size());
        // Re-enabling clears the disabled state left by the cut-short case so the next case starts
        // enabled.
        Client().EnableRequest();
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
