/*
 * Checks each fault effect the OpenAPI emulator accepts through AddFaultRule. For each one it
 * covers which calls a rule matches, how skip and count limit it, whether the action runs before
 * the fault, and what the caller then receives. Rule builds a rule for one action and effect,
 * leaving the other fields at their defaults; as the tests show, such a rule fires once. Hold and
 * HoldAnswer park answers until ReleaseHeld or Stop, so those tests call through std::async and
 * synchronise with WaitForHeld.
 */
#include <chrono>
#include <future>

#include "tests/tools/openapi-emulator/OpenApiFixture.h"
#include "tools/emulator/EmuCrypto.h"

namespace VodOpenApiEmulatorTest {
namespace {

using VodOpenApiEmulator::FaultEffect;
using VodOpenApiEmulator::FaultRule;

class FaultRuleTest : public OpenApiFixture {
protected:
    static FaultRule Rule(const std::string &action, FaultEffect effect)
    {
        FaultRule rule;
        rule.action = action;
        rule.effect = effect;
        return rule;
    }
};

TEST_F(FaultRuleTest, ErrorAnswersWithoutRunningTheAction)
{
    FaultRule rule = Rule("CreateUploadVideo", FaultEffect::Error);
    rule.status = 403;
    rule.code = "Forbidden.RAM";
    rule.message = "User not authorized to operate on the specified resource.";
    emulator->AddFaultRule(rule);
    const ParamList video = {{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}};
    ExpectError(Call(video), 403, "Forbidden.RAM");
    // Error answers before the action runs, so nothing is created.
    EXPECT_TRUE(emulator->Media().empty());
    EXPECT_EQ(Call(video).status, 200);  // count 1: used up
    // Only the call answered with the error counts as a firing.
    EXPECT_EQ(emulator->FaultFireCount(), 1);
}

TEST_F(FaultRuleTest, MatchesByActionRegionAndSkip)
{
    FaultRule rule = Rule("ListWorkflow", FaultEffect::Error);
    rule.region = "cn-beijing";
    // Skip 1 lets the first matching call through, and count -1 keeps the rule firing after that.
    rule.skip = 1;
    rule.count = -1;
    emulator->AddFaultRule(rule);
    // A call in another region or for another action does not match, so it does not use up the
    // skip.
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}, "cn-shanghai").status, 200);
    EXPECT_EQ(Call({{"Action", "ListTranscodeTemplateGroup"}}, "cn-beijing").status, 200);
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}, "cn-beijing").status, 200);  // skipped
    // With no status set, an Error rule answers 500.
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}, "cn-beijing").status, 500);
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}, "cn-beijing").status, 500);
    emulator->ClearFaultRules();
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}, "cn-beijing").status, 200);
}

TEST_F(FaultRuleTest, NotJsonBodyAndMissingMember)
{
    FaultRule html = Rule("GetStorageList", FaultEffect::NotJson);
    html.status = 502;
    emulator->AddFaultRule(html);
    ApiResponse response = Call({{"Action", "GetStorageList"}});
    EXPECT_EQ(response.status, 502);
    EXPECT_TRUE(response.json.isNull()) << response.body;
    EXPECT_FALSE(response.body.empty());

    // The first rule was used up by the call above, so this second rule takes the next call.
    FaultRule empty = Rule("GetStorageList", FaultEffect::NotJson);
    empty.status = 200;
    empty.body.clear();
    emulator->AddFaultRule(empty);
    ApiResponse emptyResponse = Call({{"Action", "GetStorageList"}});
    EXPECT_EQ(emptyResponse.status, 200);
    EXPECT_EQ(emptyResponse.body, "");

    FaultRule missing = Rule("CreateUploadVideo", FaultEffect::MissingMember);
    missing.member = "UploadAddress";
    emulator->AddFaultRule(missing);
    ApiResponse video = Call({{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}});
    EXPECT_EQ(video.status, 200);
    // The member is removed from an otherwise complete answer.
    EXPECT_FALSE(video.json.isMember("UploadAddress")) << video.body;
    EXPECT_TRUE(video.json.isMember("UploadAuth"));
    EXPECT_EQ(emulator->Media().size(), 1u);  // the action ran
}

TEST_F(FaultRuleTest, RepeatMediaIdAnswersWithTheIdGivenBefore)
{
    const ParamList video = {{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}};
    const ApiResponse first = Call(video);
    ASSERT_EQ(first.status, 200);
    const std::string firstId = first.json["VideoId"].asString();
    // The image create answers with the media id given earlier to the video.
    emulator->AddFaultRule(Rule("CreateUploadImage", FaultEffect::RepeatMediaId));
    const ApiResponse image = Call({{"Action", "CreateUploadImage"}, {"ImageType", "default"}});
    EXPECT_EQ(image.json["ImageId"].asString(), firstId) << image.body;

    emulator->AddFaultRule(Rule("CreateUploadVideo", FaultEffect::RepeatMediaId));
    const ApiResponse repeated = Call(video);
    EXPECT_EQ(repeated.json["VideoId"].asString(), firstId) << repeated.body;
    EXPECT_TRUE(repeated.json.isMember("UploadAuth"));
    // There are three media, one per call, and only the answered id repeated.
    EXPECT_EQ(emulator->Media().size(), 3u);  // the actions ran
    // Used up: the next create answers with its own media.
    EXPECT_NE(Call(video).json["VideoId"].asString(), firstId);
}

// A changed member and a padded body both keep a successful answer JSON; an
// error answer stays as it is.
TEST_F(FaultRuleTest, SetMemberAndOversizedChangeOnlySuccessfulAnswers)
{
    FaultRule lie = Rule("GetCategories", FaultEffect::SetMember);
    lie.member = "SubTotal";
    lie.value = "1000000000000";
    lie.count = -1;
    emulator->AddFaultRule(lie);
    ApiResponse categories = Call({{"Action", "GetCategories"}});
    EXPECT_EQ(categories.status, 200);
    // A value beyond 32 bits still arrives as a JSON number, and the other members stay intact.
    EXPECT_EQ(categories.json["SubTotal"].asInt64(), 1000000000000LL) << categories.body;
    EXPECT_TRUE(categories.json["SubCategories"]["Category"].isArray());
    // Although count is -1, the rule leaves an error answer alone.
    ExpectError(Call({{"Action", "GetCategories"}, {"PageNo", "0"}}), 400, "InvalidParameter.PageNo");

    const ApiResponse plain = Call({{"Action", "ListWorkflow"}});
    const uint64_t size = 3 * 1024 * 1024 + 17;
    FaultRule huge = Rule("ListWorkflow", FaultEffect::Oversized);
    huge.size = size;
    emulator->AddFaultRule(huge);
    ApiResponse padded = Call({{"Action", "ListWorkflow"}});
    EXPECT_EQ(padded.status, 200);
    EXPECT_EQ(padded.body.size(), size);
    EXPECT_EQ(padded.json["WorkflowInfoList"], plain.json["WorkflowInfoList"]);
    // From the middle of the body on, every byte but the last is a space. Padding goes before the
    // final character, which keeps the padded answer parseable.
    EXPECT_EQ(padded.body.find_first_not_of(' ', padded.body.size() / 2), padded.body.size() - 1);
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}).body.size(), plain.body.size());  // count 1: used up
}

// Neither answers; DropAnswer runs the action first, as a service whose answer
// is lost on its way.
TEST_F(FaultRuleTest, DropConnectionAndDropAnswerAnswerNothing)
{
    const ParamList video = {{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}};
    emulator->AddFaultRule(Rule("CreateUploadVideo", FaultEffect::DropConnection));
    // Status 0 means the connection ended without an answer; DropConnection does this before the
    // action runs.
    EXPECT_EQ(Call(video).status, 0);
    EXPECT_TRUE(emulator->Media().empty());
    emulator->AddFaultRule(Rule("CreateUploadVideo", FaultEffect::DropAnswer));
    EXPECT_EQ(Call(video).status, 0);
    EXPECT_EQ(emulator->Media().size(), 1u);
    auto records = emulator->Requests();
    // Both dropped calls are still recorded, with status 0.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].status, 0);
    EXPECT_EQ(records[1].status, 0);
    EXPECT_EQ(Call(video).status, 200);
    EXPECT_EQ(emulator->Media().size(), 2u);
}

TEST_F(FaultRuleTest, DelayAndHoldUntilReleased)
{
    FaultRule delay = Rule("ListWorkflow", FaultEffect::Delay);
    delay.delayMs = 300;
    emulator->AddFaultRule(delay);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}).status, 200);
    // Only a lower bound is checked, so a slow host cannot make it fail.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    FaultRule hold = Rule("GetCategories", FaultEffect::Hold);
    hold.count = 2;
    emulator->AddFaultRule(hold);
    auto first = std::async(std::launch::async, [this] { return Call({{"Action", "GetCategories"}}); });
    auto second = std::async(std::launch::async, [this] { return Call({{"Action", "GetCategories"}}); });
    // Both calls must be parked before the test goes on; false means they did not get there in
    // time.
    ASSERT_TRUE(emulator->WaitForHeld(2, 10000));
    EXPECT_EQ(Call({{"Action", "ListWorkflow"}}).status, 200);  // others pass meanwhile
    // The held call is still pending after 100 ms, so holding did more than delay it.
    EXPECT_EQ(first.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    emulator->ReleaseHeld();
    EXPECT_EQ(first.get().status, 200);
    EXPECT_EQ(second.get().status, 200);
    // ReleaseHeld frees every parked call at once, leaving none held.
    EXPECT_EQ(emulator->HeldCount(), 0);
}

// The video exists on the service while its answer is still held.
TEST_F(FaultRuleTest, HoldAnswerKeepsTheAnswerOfAnActionThatRan)
{
    emulator->AddFaultRule(Rule("CreateUploadVideo", FaultEffect::HoldAnswer));
    auto held = std::async(std::launch::async, [this] {
        return Call({{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}});
    });
    ASSERT_TRUE(emulator->WaitForHeld(1, 10000));
    // The media exists before the held answer is released, so the action ran first.
    ASSERT_EQ(emulator->Media().size(), 1u);
    emulator->ReleaseHeld();
    const ApiResponse answer = held.get();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.Member("VideoId"), emulator->Media()[0].mediaId);
}

TEST_F(FaultRuleTest, TrickleAndUploadEndpointKeepTheAnswerWhole)
{
    const ParamList video = {{"Action", "CreateUploadVideo"}, {"Title", "t"}, {"FileName", "f.mp4"}};
    FaultRule slow = Rule("CreateUploadVideo", FaultEffect::Trickle);
    slow.delayMs = 1;
    emulator->AddFaultRule(slow);
    // Two rules on one action both apply: the answer arrives slowly and carries a replaced
    // endpoint.
    FaultRule local = Rule("CreateUploadVideo", FaultEffect::UploadEndpoint);
    local.value = "file:///tmp/elsewhere";
    emulator->AddFaultRule(local);
    const ApiResponse answer = Call(video);
    ASSERT_EQ(answer.status, 200);
    ASSERT_TRUE(answer.json.isObject()) << answer.body;
    std::string decoded;
    ASSERT_TRUE(YssEmulator::Base64Decode(answer.Member("UploadAddress"), decoded));
    // The endpoint is replaced verbatim inside the Base64 address, while Bucket and FileName stay.
    EXPECT_NE(decoded.find(R"("Endpoint":"file:///tmp/elsewhere")"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find(R"("Bucket":")"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find(R"("FileName":")"), std::string::npos) << decoded;
    EXPECT_FALSE(answer.Member("UploadAuth").empty());
}

TEST_F(FaultRuleTest, StopEndsAHold)
{
    emulator->AddFaultRule(Rule("SearchMedia", FaultEffect::Hold));
    auto held = std::async(std::launch::async, [this] { return Call({{"Action", "SearchMedia"}}); });
    ASSERT_TRUE(emulator->WaitForHeld(1, 10000));
    // Stop ends the held call without an answer instead of waiting for a release.
    emulator->Stop();
    EXPECT_EQ(held.get().status, 0);
}

}  // namespace
}  // namespace VodOpenApiEmulatorTest
