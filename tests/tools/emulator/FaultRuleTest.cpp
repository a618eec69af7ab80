/*
 * Checks the emulator's fault rules. Each test builds a FaultRule naming an operation and an
 * action, registers it with AddFaultRule, sends requests through the raw client, and then inspects
 * the answers and the emulator's stored state, request log or fire count. Rules can narrow their
 * match by method, key or part number. A rule can also pass over its first matches with skip and
 * fire a limited or unlimited number of times with count. ClearFaultRules resets them between the
 * cases of one test.
 */
#include <atomic>
#include <mutex>
#include <thread>

#include "tests/tools/emulator/EmulatorFixture.h"

namespace YssEmulatorTest {
namespace {

using YssEmulator::FaultAction;
using YssEmulator::FaultRule;

class FaultRuleTest : public EmulatorFixture {
protected:
    // Only the action and operation are set; every other field keeps its default.
    static FaultRule Rule(FaultAction action, const std::string &operation)
    {
        FaultRule rule;
        rule.action = action;
        rule.operation = operation;
        return rule;
    }
};

TEST_F(FaultRuleTest, ErrorRuleAnswersItsStatusForItsCount)
{
    FaultRule rule = Rule(FaultAction::Error, "PutObject");
    rule.status = 503;
    rule.code = "ServiceUnavailable";
    rule.message = "Please reduce your request rate.";
    rule.count = 2;
    emulator->AddFaultRule(rule);
    // With count 2, the first two matching PUTs fail and the third is answered normally.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RawResponse response = client->Put(kBucket, "k", "data");
        EXPECT_EQ(response.status, 503);
        EXPECT_EQ(response.XmlElement("Code"), "ServiceUnavailable");
        EXPECT_EQ(response.XmlElement("Message"), "Please reduce your request rate.");
    }
    // An error rule answers in place of the operation, so nothing was stored.
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "k"));
    EXPECT_EQ(client->Put(kBucket, "k", "data").status, 200);
    EXPECT_EQ(emulator->FaultFireCount(), 2);
    // Other operations were never matched.
    EXPECT_EQ(client->Get(kBucket, "k").status, 200);
}

TEST_F(FaultRuleTest, RulesMatchOnMethodKeyAndPartNumberAfterSkipping)
{
    std::string id = InitiateId("mp");
    FaultRule rule = Rule(FaultAction::Error, "UploadPart");
    rule.method = "PUT";
    rule.key = "mp";
    rule.partNumber = 2;
    rule.skip = 1;
    rule.status = 403;
    rule.code = "InvalidAccessKeyId";
    // A count of -1 keeps the rule firing on every later match.
    rule.count = -1;
    emulator->AddFaultRule(rule);
    // Part 1 does not match partNumber 2, so it neither fails nor uses up the skip.
    EXPECT_EQ(UploadPart("mp", id, "1", "a").status, 200);
    EXPECT_EQ(UploadPart("mp", id, "2", "b").status, 200);  // skipped once
    EXPECT_EQ(UploadPart("mp", id, "2", "b").XmlElement("Code"), "InvalidAccessKeyId");
    EXPECT_EQ(UploadPart("mp", id, "2", "b").XmlElement("Code"), "InvalidAccessKeyId");
    EXPECT_EQ(UploadPart("mp", id, "3", "c").status, 200);
    // A whole-object PUT is PutObject, not UploadPart, so the rule never sees it.
    EXPECT_EQ(client->Put(kBucket, "mp", "whole").status, 200);
}

TEST_F(FaultRuleTest, DelayedRequestStillSucceeds)
{
    FaultRule rule = Rule(FaultAction::Delay, "GetObject");
    rule.delayMs = 50;
    emulator->AddFaultRule(rule);
    ASSERT_TRUE(emulator->PutObject(kBucket, "k", "v"));
    EXPECT_EQ(client->Get(kBucket, "k").body, "v");
    EXPECT_EQ(emulator->FaultFireCount(), 1);
}

// An answer that would outlive the test (a long delay, or one that never ends
// on its own) still ends with the emulator.
TEST_F(FaultRuleTest, StopEndsAnAnswerThatNeverComes)
{
    struct StopCase {
        FaultAction action;
        int delayMs;
    };
    // The delay is 600000 ms, ten minutes, far beyond the test's run. Silence never answers at
    // all.
    for (const StopCase &c : {StopCase{FaultAction::Delay, 600000}, StopCase{FaultAction::Trickle, 10},
                              StopCase{FaultAction::Silence, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // Each case restarts the emulator, so rules and state from the previous case are gone.
        StartEmulator(Options());
        FaultRule rule = Rule(c.action, "GetObject");
        rule.delayMs = c.delayMs;
        std::atomic<bool> entered{false};
        FaultRule hook = Rule(FaultAction::Hook, "GetObject");
        // The hook rule is added before the stalling rule. Its flag tells the main thread the
        // request has reached the emulator before Stop is called. The flag is atomic because the
        // hook runs on an emulator thread.
        hook.hook = [&](const YssEmulator::FaultContext &) { entered = true; };
        emulator->AddFaultRule(hook);
        emulator->AddFaultRule(rule);
        ASSERT_TRUE(emulator->PutObject(kBucket, "k", "v"));
        RawResponse response;
        std::thread reader([&] { response = client->Get(kBucket, "k"); });
        while (!entered) std::this_thread::yield();
        emulator->Stop();
        reader.join();
        // The reader returns only once Stop tears down the stalled answer, so a failed transfer
        // here proves Stop ended it.
        EXPECT_NE(response.curlCode, CURLE_OK);
    }
}

TEST_F(FaultRuleTest, ClosingDuringAnUploadStoresNothing)
{
    FaultRule rule = Rule(FaultAction::CloseConnection, "PutObject");
    // The connection closes after 1000 of the 200000 body bytes, long before the upload is
    // complete.
    rule.closeAfterBytes = 1000;
    emulator->AddFaultRule(rule);
    RawResponse response = client->Put(kBucket, "k", Pattern(200000, 1));
    EXPECT_NE(response.curlCode, CURLE_OK);
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "k"));
    auto log = emulator->RequestLog();
    ASSERT_FALSE(log.empty());
    // The logged exchange has status 0 because no answer was sent.
    EXPECT_EQ(log.back().status, 0);
    EXPECT_EQ(client->Put(kBucket, "k", "next").status, 200);
}

TEST_F(FaultRuleTest, ClosingDuringADownloadCutsTheBody)
{
    ASSERT_TRUE(emulator->PutObject(kBucket, "k", Pattern(5000, 2)));
    FaultRule rule = Rule(FaultAction::CloseConnection, "GetObject");
    rule.closeAfterBytes = 10;
    emulator->AddFaultRule(rule);
    RawResponse response = client->Get(kBucket, "k");
    // The body is cut short after 10 bytes. Because Pattern is deterministic, the expected prefix
    // is regenerated rather than kept.
    EXPECT_EQ(response.curlCode, CURLE_PARTIAL_FILE);
    EXPECT_EQ(response.body, Pattern(5000, 2).substr(0, 10));
    EXPECT_EQ(client->Get(kBucket, "k").body.size(), 5000u);
}

TEST_F(FaultRuleTest, LostAnswerFollowsAStoredUpload)
{
    emulator->AddFaultRule(Rule(FaultAction::LoseAnswer, "PutObject"));
    RawResponse response = client->Put(kBucket, "k", "stored");
    // The object was stored but the client gets no answer, so the client cannot tell the upload
    // succeeded.
    EXPECT_EQ(response.curlCode, CURLE_GOT_NOTHING);
    EXPECT_EQ(emulator->ReadObject(kBucket, "k").value_or(""), "stored");
    auto log = emulator->RequestLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().status, 0);
    EXPECT_EQ(client->Put(kBucket, "k", "next").status, 200);
}

TEST_F(FaultRuleTest, WrongCrc64Header)
{
    emulator->AddFaultRule(Rule(FaultAction::WrongCrc64, "UploadPart"));
    std::string id = InitiateId("k");
    RawResponse response = UploadPart("k", id, "1", "abc");
    EXPECT_EQ(response.status, 200);
    EXPECT_NE(response.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64("abc")));
    // With its default count the rule fired only on the first upload, so re-sending part 1 brings
    // the true checksum.
    EXPECT_EQ(UploadPart("k", id, "1", "abc").Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64("abc")));
}

TEST_F(FaultRuleTest, NoNextMarkerTakesOutOnlyTheNextPageMarkers)
{
    for (const char *key : {"a", "b"}) ASSERT_EQ(client->Put(kBucket, key, "x").status, 200);
    emulator->AddFaultRule(Rule(FaultAction::NoNextMarker, "ListObjects"));
    RawRequest list;
    list.method = "GET";
    list.bucket = kBucket;
    list.params = {{"max-keys", "1"}};
    RawResponse cut = client->Send(list);
    ASSERT_EQ(cut.status, 200);
    // Neither NextMarker nor any other "<Next..." element remains, yet IsTruncated still says more
    // follow.
    EXPECT_EQ(cut.body.find("<Next"), std::string::npos) << cut.body;
    EXPECT_EQ(cut.XmlElement("IsTruncated"), "true");
    EXPECT_EQ(cut.XmlElement("Key"), "a");
    // The rule is used up, so the same request now carries the marker.
    EXPECT_EQ(client->Send(list).XmlElement("NextMarker"), "a");
}

TEST_F(FaultRuleTest, EndlessListingMovesTheMarkerOnOverWhateverIsStored)
{
    const std::string id = InitiateId("endless");
    for (const char *number : {"1", "2"}) ASSERT_EQ(UploadPart("endless", id, number, "x").status, 200);
    struct StepCase {
        uint64_t step;
        const char *marker;
        const char *next;
        size_t parts;
    };
    // In each case the next marker is the request's marker plus the step, and IsTruncated stays
    // true. The parts listed are those stored after the marker: markers 0, 1 and 7 show 2, 1 and 0
    // parts.
    for (const StepCase &c : {StepCase{1, "0", "1", 2}, StepCase{1, "1", "2", 1}, StepCase{1, "7", "8", 0},
                              StepCase{10000, "0", "10000", 2}}) {
        // Rules are cleared and re-added per case so that each listing is served by a fresh rule.
        emulator->ClearFaultRules();
        FaultRule rule = Rule(FaultAction::EndlessListing, "ListParts");
        rule.markerStep = c.step;
        emulator->AddFaultRule(rule);
        const RawResponse page = ListParts("endless", id, {{"part-number-marker", c.marker}});
        ASSERT_EQ(page.status, 200) << c.marker;
        EXPECT_EQ(page.XmlElement("IsTruncated"), "true") << c.marker;
        EXPECT_EQ(page.XmlElement("NextPartNumberMarker"), c.next) << c.marker;
        size_t parts = 0;
        // Searching from at + 1 moves past each match, so every "<Part>" is counted once.
        for (size_t at = page.body.find("<Part>"); at != std::string::npos; at = page.body.find("<Part>", at + 1)) {
            ++parts;
        }
        EXPECT_EQ(parts, c.parts) << c.marker;
    }
    emulator->ClearFaultRules();
    const RawResponse whole = ListParts("endless", id);
    // Without the rule the two stored parts fit on one page and the listing ends at part 2.
    EXPECT_EQ(whole.XmlElement("IsTruncated"), "false");
    EXPECT_EQ(whole.XmlElement("NextPartNumberMarker"), "2");
}

// Each upload-road fault changes only how the operation's success is answered:
// the operation itself still runs (the object is stored, the upload started).
TEST_F(FaultRuleTest, UploadAnswerFaultsShapeOnlyTheSuccessfulAnswer)
{
    const std::string data = Pattern(3000, 5);
    {
        struct EmptyCase {
            FaultAction action;
            long status;
        };
        for (const EmptyCase &c : {EmptyCase{FaultAction::EmptyAnswer, 200}, EmptyCase{FaultAction::NoContent, 204}}) {
            emulator->ClearFaultRules();
            emulator->AddFaultRule(Rule(c.action, "CompleteMultipartUpload"));
            // A distinct key per case keeps the first case's stored object from satisfying the
            // second case's check.
            const std::string key = c.status == 204 ? "done-204" : "done-200";
            const std::string upload = InitiateId(key);
            const RawResponse part = UploadPart(key, upload, "1", data);
            const RawResponse done = Complete(key, upload, CompleteBody({{1, part.Header("ETag")}}));
            EXPECT_EQ(done.status, c.status) << key;
            // The answer is emptied only on success, while the object is still stored.
            EXPECT_TRUE(done.body.empty()) << key << ": " << done.body;
            EXPECT_TRUE(emulator->GetObjectInfo(kBucket, key).has_value()) << key;
        }
        // A failure keeps its document.
        const RawResponse failed = Complete("done", "no-such-upload", CompleteBody({{1, "x"}}));
        EXPECT_EQ(failed.status, 404);
        EXPECT_EQ(failed.XmlElement("Code"), "NoSuchUpload");
    }
    struct IdCase {
        FaultAction action;
        bool elementKept;
    };
    for (const IdCase &c : {IdCase{FaultAction::NoUploadId, false}, IdCase{FaultAction::EmptyUploadId, true}}) {
        emulator->ClearFaultRules();
        emulator->AddFaultRule(Rule(c.action, "InitiateMultipartUpload"));
        const RawResponse initiated = Initiate("no-id");
        EXPECT_EQ(initiated.status, 200);
        EXPECT_EQ(initiated.XmlElement("Key"), "no-id");
        // XmlElement gives "" both when UploadId is missing and when it is empty, so the body
        // search is what tells the two apart.
        EXPECT_EQ(initiated.XmlElement("UploadId"), "");
        EXPECT_EQ(initiated.body.find("<UploadId>") != std::string::npos, c.elementKept) << initiated.body;
    }
    emulator->ClearFaultRules();
    // An empty operation matches both the PUTs and the GET below, and count -1 keeps it firing.
    FaultRule noCrc = Rule(FaultAction::NoCrc64, "");
    noCrc.count = -1;
    emulator->AddFaultRule(noCrc);
    ASSERT_EQ(client->Put(kBucket, "plain", data).status, 200);
    EXPECT_FALSE(client->Put(kBucket, "plain", data).HasHeader("x-yss-hash-crc64ecma"));
    EXPECT_FALSE(client->Get(kBucket, "plain").HasHeader("x-yss-hash-crc64ecma"));
    // Only the answer loses its header; the stored checksum is still computed from the data.
    EXPECT_EQ(emulator->GetObjectInfo(kBucket, "plain")->crc64, ReferenceCrc64(data));
}

TEST_F(FaultRuleTest, CorruptBodyOnDownloadFlipsOneByte)
{
    const std::string data = Pattern(4096, 3);
    ASSERT_TRUE(emulator->PutObject(kBucket, "k", data));
    FaultRule rule = Rule(FaultAction::CorruptBody, "GetObject");
    rule.corruptOffset = 100;
    emulator->AddFaultRule(rule);
    RawResponse response = client->Get(kBucket, "k");
    ASSERT_EQ(response.body.size(), data.size());
    // The header reports the checksum of the undamaged object, so the one flipped byte can only be
    // caught by checking the body against it.
    EXPECT_EQ(response.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(data)));
    size_t differing = 0;
    for (size_t i = 0; i < data.size(); ++i) differing += response.body[i] != data[i];
    EXPECT_EQ(differing, 1u);
    EXPECT_NE(response.body[100], data[100]);
}

TEST_F(FaultRuleTest, RangeFaultsAnswerOtherBytesThanAsked)
{
    const std::string data = Pattern(4096, 5);
    ASSERT_TRUE(emulator->PutObject(kBucket, "k", data));
    struct Case {
        FaultAction action;
        int status;
        std::string contentRange;
        std::string body;
    };
    // IgnoreRange sends the whole object as a 200 without Content-Range. ShortRange claims bytes
    // 1000-1999 but sends only 500. ShiftRange sends the right length starting 100 bytes late and
    // labels it so.
    const std::vector<Case> cases = {
        {FaultAction::IgnoreRange, 200, "", data},
        {FaultAction::ShortRange, 206, "bytes 1000-1999/4096", data.substr(1000, 500)},
        {FaultAction::ShiftRange, 206, "bytes 1100-2099/4096", data.substr(1100, 1000)},
    };
    for (const Case &c : cases) {
        // Each case's rule replaces the last, so only one range fault is active at a time.
        emulator->ClearFaultRules();
        FaultRule rule = Rule(c.action, "GetObject");
        rule.closeAfterBytes = 100;
        emulator->AddFaultRule(rule);
        RawResponse response = client->Get(kBucket, "k", {{"Range", "bytes=1000-1999"}});
        EXPECT_EQ(response.status, c.status) << static_cast<int>(c.action);
        EXPECT_EQ(response.Header("Content-Range"), c.contentRange) << static_cast<int>(c.action);
        EXPECT_TRUE(response.body == c.body) << static_cast<int>(c.action);
    }
    // Used up: the next ranged GET is answered as asked.
    RawResponse response = client->Get(kBucket, "k", {{"Range", "bytes=1000-1999"}});
    EXPECT_EQ(response.Header("Content-Range"), "bytes 1000-1999/4096");
    EXPECT_TRUE(response.body == data.substr(1000, 1000));
}

TEST_F(FaultRuleTest, AnswerOkSendsItsBodyWithoutRunningTheOperation)
{
    FaultRule rule = Rule(FaultAction::AnswerOk, "PutObject");
    // The body looks like an error document but is sent with status 200, and the PUT itself never
    // runs.
    rule.body = "<Error><Code>InternalError</Code></Error>";
    emulator->AddFaultRule(rule);
    RawResponse response = client->Put(kBucket, "k", "data");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, rule.body);
    EXPECT_FALSE(emulator->GetObjectInfo(kBucket, "k").has_value());
}

TEST_F(FaultRuleTest, CorruptBodyOnUploadStoresAndReportsTheDamagedBytes)
{
    FaultRule rule = Rule(FaultAction::CorruptBody, "PutObject");
    rule.corruptOffset = 1u << 30;  // beyond the end: the last byte
    emulator->AddFaultRule(rule);
    const std::string data = "0123456789";
    RawResponse response = client->Put(kBucket, "k", data);
    ASSERT_EQ(response.status, 200);
    auto stored = emulator->ReadObject(kBucket, "k");
    ASSERT_TRUE(stored);
    // The first nine bytes are intact and only the last one differs.
    EXPECT_EQ(stored->substr(0, 9), data.substr(0, 9));
    EXPECT_NE((*stored)[9], data[9]);
    // The reported checksum matches the damaged stored bytes, so the answer agrees with what was
    // kept rather than with what was sent.
    EXPECT_EQ(response.Header("x-yss-hash-crc64ecma"), std::to_string(ReferenceCrc64(*stored)));
}

TEST_F(FaultRuleTest, TokenExpiresAfterSomeParts)
{
    emulator->AddCredentials("sts-id", "sts-secret", "sts-token");
    client->SetCredentials("sts-id", "sts-secret", "sts-token");
    std::string id = InitiateId("k");
    FaultRule rule = Rule(FaultAction::ExpireToken, "UploadPart");
    // skip 2 lets parts 1 and 2 through, and the third upload part is the first to fail.
    rule.skip = 2;
    emulator->AddFaultRule(rule);
    EXPECT_EQ(UploadPart("k", id, "1", "a").status, 200);
    EXPECT_EQ(UploadPart("k", id, "2", "b").status, 200);
    RawResponse third = UploadPart("k", id, "3", "c");
    EXPECT_EQ(third.status, 403);
    EXPECT_EQ(third.XmlElement("Code"), "SecurityTokenExpired");
    // The expiry outlasts the one request that triggered it, so a different operation with the
    // same token is refused too.
    EXPECT_EQ(ListParts("k", id).XmlElement("Code"), "SecurityTokenExpired");

    // Registering a new token for the same key id lets the upload resume where it failed.
    emulator->AddCredentials("sts-id", "sts-secret", "fresh-token");
    client->SetCredentials("sts-id", "sts-secret", "fresh-token");
    EXPECT_EQ(UploadPart("k", id, "3", "c").status, 200);
}

TEST_F(FaultRuleTest, HookSeesTheRequestBeforeItRuns)
{
    std::mutex mutex;
    std::vector<YssEmulator::FaultContext> seen;
    FaultRule rule = Rule(FaultAction::Hook, "UploadPart");
    rule.count = -1;
    // The hook runs on an emulator thread while the test thread waits, so pushes to seen are
    // guarded by the mutex.
    rule.hook = [&](const YssEmulator::FaultContext &context) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(context);
        // The part is not stored yet while the hook runs.
        EXPECT_TRUE(emulator->ListUploads(kBucket).front().parts.empty());
    };
    emulator->AddFaultRule(rule);
    std::string id = InitiateId("k");
    EXPECT_EQ(UploadPart("k", id, "7", "x").status, 200);
    // The lock is taken again before reading seen, which pairs with the hook's writes.
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].operation, "UploadPart");
    EXPECT_EQ(seen[0].partNumber, 7);
    EXPECT_EQ(seen[0].key, "k");
    EXPECT_EQ(seen[0].accessKeyId, kKeyId);
}

TEST_F(FaultRuleTest, RequestLogRecordsEachExchange)
{
    // Clearing first leaves only the two exchanges below in the log.
    emulator->ClearRequestLog();
    client->Put(kBucket, "a b", "x", {{"x-yss-meta-tag", "t"}});
    client->Get(kBucket, "missing");
    auto log = emulator->RequestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "PUT");
    // The logged path keeps the percent-encoded form while key holds the decoded "a b".
    EXPECT_EQ(log[0].path, "/bucket/a%20b");
    EXPECT_EQ(log[0].key, "a b");
    EXPECT_EQ(log[0].operation, "PutObject");
    EXPECT_EQ(log[0].status, 200);
    // bodyBytes counts the one-byte body "x".
    EXPECT_EQ(log[0].bodyBytes, 1u);
    // The header is looked up in uppercase although it was sent in lowercase, so lookups ignore
    // case.
    EXPECT_EQ(log[0].Header("X-YSS-META-TAG"), "t");
    EXPECT_EQ(log[1].status, 404);
    // A failed exchange is logged with its status and error code.
    EXPECT_EQ(log[1].errorCode, "NoSuchKey");
}

}  // namespace
}  // namespace YssEmulatorTest
