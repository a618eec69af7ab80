#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EmulatorClientFixture.h"
#include "storage/model/CompleteMultipartUploadRequest.h"
#include "storage/model/GetObjectRequest.h"
#include "storage/model/InitiateMultipartUploadRequest.h"
#include "storage/model/PutObjectRequest.h"
#include "storage/model/UploadPartRequest.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

using YssEmulator::FaultAction;
using YssEmulator::FaultRule;

// Answers that never end are given up by the limits of the client's options,
// here short ones, and retried as a dropped connection is.
class AnswerLimitsTest : public EmulatorClientFixture
{
protected:
    void SetUp() override
    {
        EmulatorClientFixture::SetUp();
        options.requestTimeoutMs = 1000;
        options.lowSpeedLimitBytes = 256;
        options.documentDeadlineMs = 500;
        options.maxDocumentBytes = 64 * 1024;
    }
};

TEST_F(AnswerLimitsTest, EndlessAnswersEndInARetriedErrorWithAMessage)
{
    struct Case
    {
        const char* name;
        FaultAction action;
        std::uint64_t trickleBytes;
        int delayMs;
        // 0: the low-speed floor alone decides.
        int deadlineMs;
        const char* code;
        const char* message;
    };
    const std::vector<Case> cases = {
        // 40 bytes a second stay under the low-speed floor.
        {"trickle below the floor", FaultAction::Trickle, 2, 50, 0, "ClientError:200028", "too slow"},
        // 6400 bytes a second pass the floor, but not the deadline.
        {"trickle above the floor", FaultAction::Trickle, 64, 10, 500, "ClientError:200028",
         "did not end within 500 ms"},
        {"silence", FaultAction::Silence, 1, 0, 0, "ClientError:200028", "too slow"},
        // A megabyte every few milliseconds passes the cap at once.
        {"endless document", FaultAction::Trickle, 1 << 20, 1, 500, "ClientError:200023", "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator->ClearFaultRules();
        emulator->ClearRequestLog();
        FaultRule rule;
        rule.operation = "InitiateMultipartUpload";
        rule.action = c.action;
        rule.trickleBytes = c.trickleBytes;
        rule.delayMs = c.delayMs;
        rule.count = -1;
        emulator->AddFaultRule(rule);
        options.documentDeadlineMs = c.deadlineMs;

        const auto outcome = NewClient()->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, "k"));
        ASSERT_FALSE(outcome.isSuccess());
        EXPECT_EQ(outcome.error().Code(), c.code);
        EXPECT_NE(outcome.error().Message().find(c.message), std::string::npos) << outcome.error().Message();
        // Fired when each attempt arrived: a silent one is logged only once it ends.
        EXPECT_EQ(emulator->FaultFireCount(), 4);
    }
}

TEST_F(AnswerLimitsTest, ATrickledCompletionIsGivenUpAndSentAgain)
{
    const auto client = NewClient();
    const auto initiated = client->InitiateMultipartUpload(InitiateMultipartUploadRequest(kBucket, "k"));
    ASSERT_TRUE(initiated.isSuccess());
    const std::string uploadId = initiated.result().UploadId();
    UploadPartRequest part(kBucket, "k", 1, uploadId, Body("part bytes"));
    const auto uploaded = client->UploadPart(part);
    ASSERT_TRUE(uploaded.isSuccess());

    FaultRule rule;
    rule.operation = "CompleteMultipartUpload";
    rule.action = FaultAction::Trickle;
    rule.trickleBytes = 64;
    rule.delayMs = 10;
    emulator->AddFaultRule(rule);
    client->CompleteMultipartUpload(
        CompleteMultipartUploadRequest(kBucket, "k", PartList{Part(1, uploaded.result().ETag())}, uploadId));
    // The first answer trickled past its deadline and was sent again; the
    // service had stored the object with the first.
    EXPECT_EQ(Count("CompleteMultipartUpload"), 2);
    EXPECT_TRUE(emulator->GetObjectInfo(kBucket, "k").has_value());
}

TEST_F(AnswerLimitsTest, AnObjectsBodyIsNeitherCappedNorBoundByTheDeadline)
{
    const std::string content(256 * 1024, 'o');
    const auto client = NewClient();
    ASSERT_TRUE(client->PutObject(PutObjectRequest(kBucket, "big", Body(content))).isSuccess());

    const auto got = client->GetObject(GetObjectRequest(kBucket, "big"));
    ASSERT_TRUE(got.isSuccess()) << got.error().Code() << " " << got.error().Message();
    EXPECT_EQ(ReadWholeStream(got.result().Content()).size(), content.size());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
