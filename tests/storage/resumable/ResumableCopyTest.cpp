/*
 * Exercises ResumableCopyObject against the emulator: each test stores a source, may add fault
 * rules that fail, corrupt, delay or replace answers, runs one or two copies, and then checks the
 * logged requests, the stored target and whether a checkpoint record remains. A record left by a
 * failed run is what the next run with the same source and target resumes from, and a successful
 * run is expected to leave none. Part copies happen on the service side, so no object bytes pass
 * through the client.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/CopyCheckpoint.h"
#include "tests/storage/resumable/ResumableTestBase.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// With 102400-byte parts this is two full parts and a 1000-byte third, as the expected copy ranges
// show.
constexpr std::size_t kSourceSize = 2 * 102400 + 1000;

class ResumableCopyTest : public ResumableTestBase
{
protected:
    // Every source carries the user header owner alice, which the copies are checked for.
    std::string StoreSource(const std::string& key, unsigned seed, std::size_t size = kSourceSize) const
    {
        return StoreObject(key, size, seed, {{"x-yss-meta-owner", "alice"}});
    }

    MultiCopyObjectRequest Request(const std::string& source, const std::string& target,
                                   std::uint32_t threads = 3) const
    {
        return MultiCopyObjectRequest(kBucket, target, kBucket, source, mCheckpointDir, kPartSize, threads);
    }

    // The record is keyed by the source and target URLs, so a rerun with the same pair finds the
    // record of an earlier run.
    std::string RecordPath(const std::string& source, const std::string& target) const
    {
        return CheckpointPath(ObjectUrl(source), ObjectUrl(target));
    }

    // Answers a part copy with 503 ServiceUnavailable; the resume tests then expect part 2 among
    // the parts the next run copies.
    void FailPartTwoOnce() const
    {
        AddRule("UploadPartCopy", 2, FaultAction::Error, [](FaultRule& rule) {
            rule.status = 503;
            rule.code = "ServiceUnavailable";
        });
    }
};

TEST_F(ResumableCopyTest, LargeSourceIsCopiedPartByPartOnTheServiceSide)
{
    const std::string content = StoreSource("source.mp4", 1);
    const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("source.mp4", "copy.mp4"));
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << " " << outcome.error().Message();
    ExpectStored("copy.mp4", content);
    // Each of the three parts is copied once, and neither an upload nor a read of the object moves
    // the bytes through the client.
    EXPECT_EQ(SucceededParts("UploadPartCopy"), (std::multiset<int>{1, 2, 3}));
    EXPECT_TRUE(Requests("UploadPart").empty());
    EXPECT_TRUE(Requests("GetObject").empty());
    std::vector<std::string> ranges;
    for (const auto& request : Requests("UploadPartCopy")) {
        ranges.push_back(request.Header("x-yss-copy-source-range"));
    }
    // With three threads the part copies may arrive in any order, so the ranges are sorted before
    // they are compared.
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=0-102399", "bytes=102400-204799", "bytes=204800-205799"}));
    EXPECT_FALSE(outcome.result().ETag().empty());
    EXPECT_FALSE(outcome.result().LastModified().empty());
    const auto info = mEmulator->GetObjectInfo(kBucket, "copy.mp4");
    ASSERT_TRUE(info.has_value());
    // With no metadata on the request, the source's user metadata reaches the copy.
    EXPECT_EQ(info->Header("x-yss-meta-owner"), "alice");
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableCopyTest, MetadataDirectiveDecidesWhoseUserMetadataIsKept)
{
    // One part: the engine runs, and runs quickly.
    StoreSource("directive-src", 7, kPartSize);
    struct DirectiveCase
    {
        const char* directive;
        const char* owner;
    };
    // Any value but "COPY" in capitals keeps the request's own.
    for (const DirectiveCase& c :
         {DirectiveCase{nullptr, "alice"}, DirectiveCase{"COPY", "alice"}, DirectiveCase{"copy", "bob"}}) {
        // Each case copies to its own target, named after its directive or none.
        const std::string target = std::string("directive-") + (c.directive ? c.directive : "none");
        ObjectMeta meta;
        meta.AddUserHeader("owner", "bob");
        if (c.directive) {
            meta.AddHeader("x-yss-metadata-directive", c.directive);
        }
        const MultiCopyObjectRequest request(kBucket, target, kBucket, "directive-src", mCheckpointDir, kPartSize,
                                             2, meta);
        const CopyObjectOutcome outcome = mClient->ResumableCopyObject(request);
        ASSERT_TRUE(outcome.isSuccess()) << target << ": " << outcome.error().Code();
        const auto info = mEmulator->GetObjectInfo(kBucket, target);
        ASSERT_TRUE(info.has_value()) << target;
        EXPECT_EQ(info->Header("x-yss-meta-owner"), c.owner) << target;
    }
}

TEST_F(ResumableCopyTest, SourceSmallerThanAPartIsOneCopy)
{
    const std::string content = StoreSource("small", 2, kPartSize - 1);
    const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("small", "small-copy"));
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    // Below one part the copy is a single CopyObject, with no multipart upload.
    EXPECT_EQ(Requests("CopyObject").size(), 1u);
    EXPECT_TRUE(Requests("InitiateMultipartUpload").empty());
    ExpectStored("small-copy", content);
}

TEST_F(ResumableCopyTest, FailedCopyResumesWithTheMissingPart)
{
    const std::string content = StoreSource("resume-src", 3);
    FailPartTwoOnce();
    // One thread: the failed part ends the run before part 3 starts.
    const CopyObjectOutcome failed = mClient->ResumableCopyObject(Request("resume-src", "resume-dst", 1));
    EXPECT_EQ(failed.error().Code(), "ServiceUnavailable");
    // The failed run keeps its record for the next call.
    EXPECT_TRUE(FileExists(RecordPath("resume-src", "resume-dst")));

    mEmulator->ClearRequestLog();
    MultiCopyObjectRequest request = Request("resume-src", "resume-dst", 1);
    // Listed parts count as done but are not reported; a copied part is reported whole.
    std::vector<std::vector<std::int64_t>> reported;
    request.SetTransferProgress({[&reported](std::size_t step, std::int64_t done, std::int64_t total, void*) {
                                     reported.push_back({static_cast<std::int64_t>(step), done, total});
                                 },
                                 nullptr});
    const CopyObjectOutcome resumed = mClient->ResumableCopyObject(request);
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    // Part 1, taken from the listing, counts toward done without a report: the first report is
    // part 2's 102400 bytes with 204800 of 205800 done, the second is the 1000-byte part 3
    // reaching the total.
    EXPECT_EQ(reported, (std::vector<std::vector<std::int64_t>>{{102400, 2 * 102400, kSourceSize},
                                                                 {1000, kSourceSize, kSourceSize}}));
    EXPECT_FALSE(resumed.result().RequestId().empty());
    // The known upload is listed once, and no new upload is started.
    EXPECT_EQ(Requests("ListParts").size(), 1u);
    EXPECT_TRUE(Requests("InitiateMultipartUpload").empty());
    EXPECT_EQ(SucceededParts("UploadPartCopy"), (std::multiset<int>{2, 3}));
    ExpectStored("resume-dst", content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableCopyTest, APartFailedForGoodEndsTheRunWithItsError)
{
    StoreSource("five-parts", 9, kFivePartSize);
    for (const PartFailureCase& c : PartFailureCases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a client whose part copies fail for good in its own way, and copies to a
        // target named after the case.
        mClient = FailPartsForGood("UploadPartCopy", c);
        const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("five-parts", c.name, c.threads));
        ExpectEndedByTheFailedPart("UploadPartCopy", c, outcome.isSuccess(), outcome.error());
        // A part failed for good never lets the upload be completed.
        EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
    }
}

TEST_F(ResumableCopyTest, SourceReplacedBetweenRunsIsCopiedWhole)
{
    StoreSource("moving-src", 4);
    FailPartTwoOnce();
    EXPECT_FALSE(mClient->ResumableCopyObject(Request("moving-src", "moving-dst")).isSuccess());
    // The new source has another ETag, so the record no longer matches it.
    const std::string newer = StoreSource("moving-src", 5);

    mEmulator->ClearRequestLog();
    const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("moving-src", "moving-dst"));
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    // A fresh upload copies all three parts of the new version.
    EXPECT_EQ(Requests("InitiateMultipartUpload").size(), 1u);
    EXPECT_EQ(SucceededParts("UploadPartCopy"), (std::multiset<int>{1, 2, 3}));
    ExpectStored("moving-dst", newer);
}

// The source is replaced (same size, new ETag) after the first part is copied.
TEST_F(ResumableCopyTest, SourceReplacedDuringTheCopyFailsItAndNothingMixedIsStored)
{
    StoreSource("swapped-src", 8);
    // The ETag of the first version, which every part copy must be conditioned on.
    const std::string etag = mEmulator->GetObjectInfo(kBucket, "swapped-src")->etag;
    const std::string newer = MakeContent(kSourceSize, 9);
    AddRule("UploadPartCopy", 0, FaultAction::Hook, [&](FaultRule& rule) {
        // Skipping one part copy makes the swap happen between part 1 and part 2.
        rule.skip = 1;
        rule.hook = [&](const FaultContext&) { mEmulator->PutObject(kBucket, "swapped-src", newer); };
    });
    const CopyObjectOutcome failed = mClient->ResumableCopyObject(Request("swapped-src", "swapped-dst", 1));
    EXPECT_EQ(failed.error().Code(), "PreconditionFailed");
    EXPECT_FALSE(mEmulator->GetObjectInfo(kBucket, "swapped-dst").has_value());
    EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
    for (const auto& request : Requests("UploadPartCopy")) {
        // The condition on the old ETag is what turns the swap into PreconditionFailed instead of
        // a copy mixing both versions.
        EXPECT_NE(request.Header("x-yss-copy-source-if-match").find(etag), std::string::npos);
    }
    // Nothing resumes from parts of a version that is gone.
    EXPECT_TRUE(mEmulator->ListUploads(kBucket).empty());
    EXPECT_TRUE(CheckpointFiles().empty());

    // With the upload and the record gone, the next run copies the new version from scratch.
    const CopyObjectOutcome again = mClient->ResumableCopyObject(Request("swapped-src", "swapped-dst", 1));
    ASSERT_TRUE(again.isSuccess()) << again.error().Code();
    ExpectStored("swapped-dst", newer);
}

TEST_F(ResumableCopyTest, CopyWhoseCrcDiffersFromTheSourceFails)
{
    StoreSource("crc-src", 10);
    // The copy answer of part 2 comes back changed, so its CRC-64 no longer matches the source.
    AddRule("UploadPartCopy", 2, FaultAction::CorruptBody, [](FaultRule& rule) { rule.corruptOffset = 3; });
    const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("crc-src", "crc-dst"));
    EXPECT_EQ(outcome.error().Code(), "CrcCheckError");
    // A CRC failure leaves no record to resume from.
    EXPECT_TRUE(CheckpointFiles().empty());
}

// 200 answers that hold no part-copy result: the part fails with what the
// service said, and the next call copies it again. One thread: the failed
// part ends the run before part 3 starts.
TEST_F(ResumableCopyTest, PartCopyAnswerWithoutAResultIsAFailedPart)
{
    struct AnswerCase
    {
        const char* name;
        std::string body;
        const char* code;
    };
    // An error document sent with 200 fails with the document's own code; an empty body or a
    // result without an ETag fails as ParseXMLError.
    const std::vector<AnswerCase> cases = {
        {"error document", "<Error><Code>InternalError</Code><Message>try again</Message></Error>", "InternalError"},
        {"empty body", "", "ParseXMLError"},
        {"no ETag", "<CopyPartResult><LastModified>2024-01-01T00:00:00.000Z</LastModified></CopyPartResult>",
         "ParseXMLError"},
    };
    const std::string content = StoreSource("answer-src", 11);
    for (const AnswerCase& c : cases) {
        // Drops the previous case's rule so each case sets only its own fault.
        mEmulator->ClearFaultRules();
        AddRule("UploadPartCopy", 2, FaultAction::AnswerOk, [&c](FaultRule& rule) { rule.body = c.body; });
        const CopyObjectOutcome failed = mClient->ResumableCopyObject(Request("answer-src", "answer-dst", 1));
        EXPECT_EQ(failed.error().Code(), c.code) << c.name;
        EXPECT_TRUE(FileExists(RecordPath("answer-src", "answer-dst"))) << c.name;

        mEmulator->ClearRequestLog();
        const CopyObjectOutcome resumed = mClient->ResumableCopyObject(Request("answer-src", "answer-dst", 1));
        ASSERT_TRUE(resumed.isSuccess()) << c.name << ": " << resumed.error().Code();
        // Part 1 comes from the record; only the failed part and the one never started are copied.
        EXPECT_EQ(SucceededParts("UploadPartCopy"), (std::multiset<int>{2, 3})) << c.name;
        ExpectStored("answer-dst", content);
    }
}

TEST_F(ResumableCopyTest, UploadIdUnknownToTheServiceStartsAfresh)
{
    const std::string content = StoreSource("lost-src", 6);
    const auto info = mEmulator->GetObjectInfo(kBucket, "lost-src");
    ASSERT_TRUE(info.has_value());
    // A record for this pair that matches the current source's ETag, size and part size but names
    // an upload the service does not know.
    CopyCheckpoint record;
    record.opType = CopyCheckpoint::OpType;
    record.uploadId = "aborted-long-ago";
    record.srcBucket = kBucket;
    record.srcKey = "lost-src";
    record.bucket = kBucket;
    record.key = "lost-dst";
    // The record's mtime field is filled with the source's ETag, so the record matches the current
    // source.
    record.mtime = info->etag;
    record.size = kSourceSize;
    record.partSize = kPartSize;
    ASSERT_TRUE(WriteSealedRecord(record.ToJson(), RecordPath("lost-src", "lost-dst"), L""));

    const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("lost-src", "lost-dst"));
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    // The run is expected to put a new upload in place of the unknown one.
    ExpectUnknownUploadReplaced();
    ExpectStored("lost-dst", content);
}

// One thread, so that the completion goes out on a kept connection: libcurl
// sends it again by itself after the lost answer, and the service no longer
// knows the upload.
TEST_F(ResumableCopyTest, LostCompletionAnswerEndsInSuccessOnlyForTheCopiedObject)
{
    struct LossCase
    {
        const char* target;
        // Someone else stores other bytes under the key before the completion is sent again.
        bool replaced;
    };
    const std::string content = StoreSource("answer-src", 8);
    // As long as the copy, so that only the CRC-64 tells them apart.
    const std::string other = MakeContent(content.size(), 9);
    for (const LossCase& c : {LossCase{"answer-lost", false}, LossCase{"answer-lost-replaced", true}}) {
        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();
        // The first completion is carried out on the service, but its answer never reaches the
        // client.
        AddRule("CompleteMultipartUpload", 0, FaultAction::LoseAnswer);
        if (c.replaced) {
            // The hook skips the first completion and stores other bytes under the target key when
            // the resent one arrives.
            AddRule("CompleteMultipartUpload", 0, FaultAction::Hook, [this, &c, &other](FaultRule& rule) {
                rule.skip = 1;
                rule.hook = [this, &c, &other](const FaultContext&) { mEmulator->PutObject(kBucket, c.target, other); };
            });
        }

        const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("answer-src", c.target, 1));
        if (c.replaced) {
            // With other bytes under the key, the resent completion's NoSuchUpload stands as the
            // error, and those bytes stay.
            EXPECT_EQ(outcome.error().Code(), "NoSuchUpload");
            ExpectStored(c.target, other);
            continue;
        }
        ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << " " << outcome.error().Message();
        ExpectStored(c.target, content);
        EXPECT_FALSE(outcome.result().ETag().empty());
        EXPECT_FALSE(outcome.result().LastModified().empty());
        EXPECT_FALSE(outcome.result().RequestId().empty());
        EXPECT_TRUE(CheckpointFiles().empty());
        // Both the first completion and libcurl's resend reach the service.
        EXPECT_EQ(Requests("CompleteMultipartUpload").size(), 2u);
    }
}

// A completion whose answer never ends is given up after the service stored
// the copy; the record stays, and the next call, finding the upload gone and
// the copy under the key, ends in success without copying again.
TEST_F(ResumableCopyTest, CopyCompletedWhileItsAnswerWasLostIsFoundOnResume)
{
    const std::string content = StoreSource("found-src", 34);
    // The completion's answer trickles 64 bytes every 10 ms, against the impatient client's 500 ms
    // deadline for a whole document.
    AddRule("CompleteMultipartUpload", 0, FaultAction::Trickle, [](FaultRule& rule) {
        rule.trickleBytes = 64;
        rule.delayMs = 10;
    });
    const auto impatient = MakeClient(true, nullptr, [](ClientOptions& options) { options.documentDeadlineMs = 500; });
    const CopyObjectOutcome first = impatient->ResumableCopyObject(Request("found-src", "found-dst", 1));
    ASSERT_FALSE(first.isSuccess());
    // The service stored the copy though the client gave up on the answer, and the record stays.
    ExpectStored("found-dst", content);
    ASSERT_TRUE(FileExists(RecordPath("found-src", "found-dst")));
    mEmulator->ClearFaultRules();
    mEmulator->ClearRequestLog();

    const CopyObjectOutcome next = mClient->ResumableCopyObject(Request("found-src", "found-dst", 1));
    ASSERT_TRUE(next.isSuccess()) << next.error().Code() << " " << next.error().Message();
    EXPECT_FALSE(next.result().ETag().empty());
    // The next run neither copies a part nor completes: it ends on the copy already under the key.
    EXPECT_TRUE(Requests("UploadPartCopy").empty());
    EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
    ExpectStored("found-dst", content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

// An initiation answered without an upload id names no upload: no part is
// copied under it and no record keeps it.
TEST_F(ResumableCopyTest, InitiateAnswerWithoutUploadIdCopiesNoPart)
{
    StoreSource("no-id-src", 31);
    // An answer missing the upload id and one with an empty id are both refused.
    for (const FaultAction action : {FaultAction::NoUploadId, FaultAction::EmptyUploadId}) {
        mEmulator->ClearFaultRules();
        AddRule("InitiateMultipartUpload", 0, action);

        const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("no-id-src", "no-id-dst"));
        EXPECT_EQ(outcome.error().Code(), "InitiateMultipartUploadError");
        EXPECT_TRUE(Requests("UploadPartCopy").empty());
        EXPECT_TRUE(CheckpointFiles().empty());
        // No object appears under the target key.
        EXPECT_FALSE(mEmulator->ReadObject(kBucket, "no-id-dst").has_value());
    }
}

// A completion answered without a document naming the object is a success
// only when the object under the key is the source's copy.
TEST_F(ResumableCopyTest, EmptyCompletionAnswerIsConfirmedByTheStoredCopy)
{
    struct EmptyCase
    {
        const char* target;
        FaultAction action;
        bool replaced;
    };
    const std::string content = StoreSource("empty-src", 32);
    const std::string other = MakeContent(content.size(), 33);
    // A 200 with no document, a 204, and a 204 after which the target key is overwritten with
    // other bytes of the same size.
    for (const EmptyCase& c : {EmptyCase{"empty-200", FaultAction::EmptyAnswer, false},
                               EmptyCase{"empty-204", FaultAction::NoContent, false},
                               EmptyCase{"empty-replaced", FaultAction::NoContent, true}}) {
        mEmulator->ClearFaultRules();
        AddRule("CompleteMultipartUpload", 0, c.action);
        if (c.replaced) {
            // The completion stores the copy; someone else's bytes follow it.
            AddRule("HeadObject", 0, FaultAction::Hook, [this, &c, &other](FaultRule& rule) {
                // Limits the hook to HEAD requests on the target key.
                rule.key = c.target;
                rule.hook = [this, &c, &other](const FaultContext&) { mEmulator->PutObject(kBucket, c.target, other); };
            });
        }

        const CopyObjectOutcome outcome = mClient->ResumableCopyObject(Request("empty-src", c.target));
        if (c.replaced) {
            // An unconfirmed completion is an error, and the record is kept for a later call.
            EXPECT_EQ(outcome.error().Code(), "CompleteMultipartUploadError") << c.target;
            EXPECT_FALSE(CheckpointFiles().empty()) << c.target;
            continue;
        }
        ASSERT_TRUE(outcome.isSuccess()) << c.target << ": " << outcome.error().Code();
        ExpectStored(c.target, content);
        EXPECT_FALSE(outcome.result().ETag().empty()) << c.target;
        EXPECT_TRUE(CheckpointFiles().empty()) << c.target;
    }
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
