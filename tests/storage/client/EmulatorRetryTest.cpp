/*
 * Runs a client against an emulator whose fault rules make chosen operations fail with an error
 * status, a wrong CRC or a hook. Each test then checks the outcome and the emulator's request log
 * to pin down when the client retries and when it gives up. Tests that loop over cases clear both
 * the rules and the log at the start of each pass, so Count only sees that case's attempts. The
 * last two tests disable requests from another thread, once during a retry wait and once during a
 * transfer. Both expect the same refusal code and message.
 */
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EmulatorClientFixture.h"
#include "storage/foundation/Crc64.h"
#include "tests/support/Gate.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using YssEmulator::FaultAction;
using YssEmulator::FaultRule;

using EmulatorRetryTest = EmulatorClientFixture;

// Builds a rule that makes the named operation answer with the given status and code and the
// message "injected". The count is how many matching requests the rule hits; these tests pass -1
// where every attempt must fail.
FaultRule ErrorRule(const std::string& operation, int status, const std::string& code, int count)
{
    FaultRule rule;
    rule.operation = operation;
    rule.status = status;
    rule.code = code;
    rule.message = "injected";
    rule.count = count;
    return rule;
}

TEST_F(EmulatorRetryTest, ServerErrorThatHealsWithinThreeRetriesSucceeds)
{
    // Three injected 503s come before a real answer, so only the fourth attempt reaches storage,
    // and it succeeds.
    emulator->AddFaultRule(ErrorRule("PutObject", 503, "ServiceUnavailable", 3));

    const PutObjectOutcome outcome = NewClient()->PutObject(PutObjectRequest(kBucket, "k", Body("data")));

    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    EXPECT_EQ(4, Count("PutObject"));
    EXPECT_EQ("data", emulator->ReadObject(kBucket, "k").value_or(""));
}

TEST_F(EmulatorRetryTest, ServerErrorThatPersistsEndsAfterFourAttempts)
{
    // With the fault never wearing off, the client stops after one try plus three retries. It
    // hands back the last server error with its code, message and a request id.
    emulator->AddFaultRule(ErrorRule("PutObject", 500, "InternalError", -1));

    const PutObjectOutcome outcome = NewClient()->PutObject(PutObjectRequest(kBucket, "k", Body("data")));

    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ("InternalError", outcome.error().Code());
    EXPECT_EQ("injected", outcome.error().Message());
    EXPECT_FALSE(outcome.error().RequestId().empty());
    EXPECT_EQ(4, Count("PutObject"));
}

TEST_F(EmulatorRetryTest, StatusesOutsideTheRetryRulesAreTriedOnce)
{
    // 599 is in the 5xx range yet, like 404 and 403, it must get no retry.
    for (const int status : {599, 404, 403}) {
        SCOPED_TRACE(status);
        // Clearing the rules and the log on every pass keeps the previous status's rule and
        // attempts out of this case.
        emulator->ClearFaultRules();
        emulator->ClearRequestLog();
        emulator->AddFaultRule(ErrorRule("PutObject", status, "Injected" + std::to_string(status), -1));

        const PutObjectOutcome outcome = NewClient()->PutObject(PutObjectRequest(kBucket, "k", Body("data")));

        ASSERT_FALSE(outcome.isSuccess());
        EXPECT_EQ("Injected" + std::to_string(status), outcome.error().Code());
        EXPECT_EQ(1, Count("PutObject"));
    }
}

TEST_F(EmulatorRetryTest, ServerClockAheadIsCorrectedAfterOneSkewReport)
{
    // The emulator's clock runs 20 * 60 = 1200 seconds ahead, so the first signed request is
    // rejected as skewed.
    emulator->SetClockOffset(20 * 60);
    const auto client = NewClient();

    const PutObjectOutcome first = client->PutObject(PutObjectRequest(kBucket, "k", Body("data")));

    ASSERT_TRUE(first.isSuccess()) << first.error().Code();
    const auto log = emulator->RequestLog();
    // Exactly two requests shows a single skew retry: the 403 skew report, then the request with
    // the corrected date.
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(403, log[0].status);
    EXPECT_EQ("RequestTimeTooSkewed", log[0].errorCode);
    EXPECT_EQ(200, log[1].status);
    // The client keeps the learned offset, within 5 seconds of 1200.
    EXPECT_NEAR(20 * 60, client->RequestDateOffset(), 5);

    // Because the offset stays on the same client, a later call needs only one request.
    emulator->ClearRequestLog();
    EXPECT_TRUE(client->GetObject(GetObjectRequest(kBucket, "k")).isSuccess());
    EXPECT_EQ(1u, emulator->RequestLog().size());
}

TEST_F(EmulatorRetryTest, Crc64MismatchFailsWithoutRetry)
{
    const std::string data = "some object data";
    ASSERT_TRUE(emulator->PutObject(kBucket, "k", data));
    // The CRC of the real bytes is what the client calculates; the wrong one comes with the
    // answer, so this value must appear as the calculated hash.
    const std::uint64_t crc = ComputeCrc64(0, data.data(), data.size());
    FaultRule rule;
    rule.action = FaultAction::WrongCrc64;
    // With -1 every answer carries the wrong CRC, so a single logged attempt proves the mismatch
    // is not retried.
    rule.count = -1;

    struct Case
    {
        const char* operation;
        // Makes the case's call on the given client and keeps only the error.
        std::function<YssError(YssClientImpl&)> run;
    };
    const std::vector<Case> cases = {
        {"GetObject",
         [](YssClientImpl& c) { return c.GetObject(GetObjectRequest(kBucket, "k")).error(); }},
        {"PutObject",
         [&data](YssClientImpl& c) {
             // The same data goes to another key, so the calculated CRC in the message is the same
             // crc.
             return c.PutObject(PutObjectRequest(kBucket, "k2", Body(data))).error();
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.operation);
        emulator->ClearFaultRules();
        emulator->ClearRequestLog();
        rule.operation = testCase.operation;
        emulator->AddFaultRule(rule);

        // Each case gets a fresh client.
        const YssError error = testCase.run(*NewClient());

        EXPECT_EQ("ClientError:100001", error.Code());
        const std::string expectedStart = "Crc64 validation failed. Expected hash:";
        // rfind from position 0 is a starts-with test: it gives 0 only when the message begins
        // with the prefix.
        EXPECT_EQ(0u, error.Message().rfind(expectedStart, 0)) << error.Message();
        EXPECT_NE(std::string::npos,
                  error.Message().find(" not equal to calculated hash:" + std::to_string(crc) +
                                       ". Transferd bytes:" + std::to_string(data.size()) + ". RequestId:"))
            << error.Message();
        EXPECT_EQ(1, Count(testCase.operation));
    }
}

TEST_F(EmulatorRetryTest, DisablingDuringARetryWaitEndsTheWaitAtOnce)
{
    std::promise<void> waiting;
    bool announced = false;
    // A wait that, if disabling did not end it, would outlast the test's patience.
    options.retryStrategy = std::make_shared<ShortRetryStrategy>(120000, [&]() {
        if (!announced) {
            announced = true;
            waiting.set_value();
        }
    });
    emulator->AddFaultRule(ErrorRule("PutObject", 503, "ServiceUnavailable", -1));
    const auto client = NewClient();

    // The call runs on its own thread, so this thread can disable requests while the call is stuck
    // in the wait.
    auto call = std::async(std::launch::async, [&]() {
        return client->PutObject(PutObjectRequest(kBucket, "k", Body("data")));
    });
    // Waiting for the announcement makes the disable land during the retry wait rather than before
    // the first attempt.
    ASSERT_EQ(std::future_status::ready, waiting.get_future().wait_for(std::chrono::seconds(30)));
    client->DisableRequest();
    // Thirty seconds is far shorter than the retry wait, so readiness here means the wait was cut
    // short.
    ASSERT_EQ(std::future_status::ready, call.wait_for(std::chrono::seconds(30)));

    const PutObjectOutcome outcome = call.get();
    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ("ClientError:100002", outcome.error().Code());
    EXPECT_EQ("Disable all requests by upper.", outcome.error().Message());
    // Only the first attempt was logged, so no retry followed the disable.
    EXPECT_EQ(1, Count("PutObject"));

    // After re-enabling and clearing the fault, the same client must work again.
    client->EnableRequest();
    emulator->ClearFaultRules();
    EXPECT_TRUE(client->PutObject(PutObjectRequest(kBucket, "k", Body("data"))).isSuccess());
}

TEST_F(EmulatorRetryTest, DisablingDuringATransferEndsItAsARefusal)
{
    const auto client = NewClient();
    std::promise<void> disabled;
    const auto answer = std::make_shared<KuvTest::Gate>();
    FaultRule rule;
    rule.operation = "UploadPart";
    rule.action = FaultAction::Hook;
    // The answer waits until the transfer has ended: only disabling can end it.
    rule.hook = [&client, &disabled, answer](const YssEmulator::FaultContext&) {
        client->DisableRequest();
        disabled.set_value();
        answer->waitFor(std::chrono::seconds(30));
    };
    emulator->AddFaultRule(rule);
    const InitiateMultipartUploadOutcome initiated =
        client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, "k"));
    // An upload must be started before a part can be sent to it.
    ASSERT_TRUE(initiated.isSuccess());

    const PutObjectOutcome outcome = client->UploadPart(
        UploadPartRequest(kBucket, "k", 1, initiated.result().UploadId(), Body(std::string(1024, 'x'))));
    // The gate opens only after UploadPart has returned, so the hook thread is released instead of
    // waiting out its 30 seconds.
    answer->open();

    // This confirms the hook really ran, so the refusal came from the disable inside the transfer.
    ASSERT_EQ(std::future_status::ready, disabled.get_future().wait_for(std::chrono::seconds(30)));
    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ("ClientError:100002", outcome.error().Code());
    EXPECT_EQ("Disable all requests by upper.", outcome.error().Message());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
