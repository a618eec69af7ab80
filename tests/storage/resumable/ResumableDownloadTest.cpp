/*
 * Exercises ResumableDownloadObject against the emulator. Objects of at least one part size are
 * fetched as ranged GETs into the target path plus ".temp" and renamed into place, with a
 * checkpoint record keyed by object URL and local path, while smaller objects come in one GET.
 * Tests inject faults, pauses and concurrent replacement of the object, then check the target, any
 * leftover temporary file and record, the ranges asked and the progress reported. Subclasses of
 * ResumableDownloader override GetObjectWrap or WriteRecord to produce answers the emulator
 * cannot: an object without a CRC-64, a part not written, a pause mid-part and a held record
 * write.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <json/value.h>

#include "storage/foundation/DefaultRetryStrategy.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/ResumableDownloader.h"
#include "tests/storage/resumable/ResumableTestBase.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// 205800 bytes: two 102400-byte parts and a 1000-byte last part, as the expected ranges show.
constexpr std::size_t kObjectSize = 2 * 102400 + 1000;

class ResumableDownloadTest : public ResumableTestBase
{
protected:
    // The local file is named after the key, so each key has its own target, temporary file and
    // record.
    DownloadObjectRequest Request(const std::string& key, std::uint32_t threads = 3) const
    {
        return DownloadObjectRequest(kBucket, key, LocalPath(key), mCheckpointDir, kPartSize, threads);
    }

    std::string RecordPath(const std::string& key) const
    {
        return CheckpointPath(ObjectUrl(key), LocalPath(key));
    }

    // A fault on the second part fetched: part 2 of a run with one thread.
    void FaultSecondFetch(FaultAction action, const std::function<void(FaultRule&)>& adjust) const
    {
        AddRule("GetObject", 0, action, [&adjust](FaultRule& rule) {
            // Skipping one GET puts the fault on the second fetch.
            rule.skip = 1;
            adjust(rule);
        });
    }

    // A download stopped after its first part, as a pause from above would stop it.
    void DownloadPausedAfterFirstPart(const std::string& key) const
    {
        mEmulator->ClearRequestLog();
        // The pause fails the run with ClientError:100002 after part 1 is in the temporary file
        // and the record.
        FaultSecondFetch(FaultAction::Hook, [this](FaultRule& rule) { rule.hook = PauseHook(); });
        EXPECT_EQ(mClient->ResumableDownloadObject(Request(key, 1)).error().Code(), "ClientError:100002");
        // Undoes the pause so that later calls on the client can send again.
        mClient->EnableRequest();
        // Waits until the second GET is logged, so it does not show up among the requests of the
        // run that follows.
        EXPECT_TRUE(AwaitRequests("GetObject", 2));
    }

    std::vector<std::string> RangesAsked() const
    {
        std::vector<std::string> ranges;
        // The Range header of each logged GET in log order; empty for a GET without one.
        for (const auto& request : Requests("GetObject")) {
            ranges.push_back(request.Header("Range"));
        }
        return ranges;
    }

    // The next run fetches every part again and ends with the content in place.
    void ExpectRefetchedWhole(const std::string& key, const std::string& content) const
    {
        mEmulator->ClearRequestLog();
        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(Request(key, 1));
        ASSERT_TRUE(outcome.isSuccess()) << key << ": " << outcome.error().Code();
        // A full refetch of the 205800-byte object is three ranged GETs.
        EXPECT_EQ(RangesAsked().size(), 3u) << key;
        EXPECT_TRUE(ReadFile(LocalPath(key)) == content) << key;
    }
};

// The expected Range header of each GET for an object of that size; an empty string stands for a
// GET with no range.
struct SizeCase
{
    std::size_t size;
    std::vector<std::string> ranges;
};

TEST_F(ResumableDownloadTest, PartsGoIntoTheTempFileAndAreRenamedIntoPlace)
{
    const std::vector<SizeCase> cases = {
        {kPartSize - 1, {""}},
        {kPartSize, {"bytes=0-102399"}},
        {kObjectSize, {"bytes=0-102399", "bytes=102400-204799", "bytes=204800-205799"}},
    };
    // A part is an object's body, whole or ranged, not a document: the cap on
    // documents, far below a part, never holds it back.
    mClient = MakeClient(true, nullptr, [](ClientOptions& options) { options.maxDocumentBytes = 1024; });
    for (const SizeCase& c : cases) {
        const std::string key = "object-" + std::to_string(c.size);
        const std::string content = StoreObject(key, c.size, 1);
        mEmulator->ClearRequestLog();

        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(Request(key, 1));
        ASSERT_TRUE(outcome.isSuccess()) << c.size << ": " << outcome.error().Code();
        EXPECT_TRUE(ReadFile(LocalPath(key)) == content) << c.size;
        EXPECT_FALSE(FileExists(LocalPath(key) + ".temp")) << c.size;
        EXPECT_EQ(RangesAsked(), c.ranges) << c.size;
        const ObjectMeta& meta = outcome.result().MetaData();
        EXPECT_EQ(meta.ContentLength(), static_cast<std::int64_t>(c.size));
        // The result describes the whole object: no Content-Range and no client-side CRC header
        // left from the parts.
        EXPECT_FALSE(meta.HasSystemHeader("Content-Range"));
        EXPECT_FALSE(meta.HasSystemHeader("x-yss-hash-crc64ecma-by-client"));
    }
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableDownloadTest, ObjectSmallerThanAPartReplacesTheTargetInOneGet)
{
    // An empty object is included; it too must replace the target.
    for (const std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{kPartSize - 1}}) {
        const std::string key = "small-" + std::to_string(size);
        const std::string content = StoreObject(key, size, 11);
        // The old target is longer than any of these objects, so a target that was not truncated
        // would show leftover bytes.
        std::ofstream(LocalPath(key)) << std::string(kPartSize + 10, 'o');
        mEmulator->ClearRequestLog();

        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(Request(key));
        ASSERT_TRUE(outcome.isSuccess()) << size << ": " << outcome.error().Code();
        EXPECT_EQ(Requests("GetObject").size(), 1u) << size;
        EXPECT_TRUE(ReadFile(LocalPath(key)) == content) << size;
        EXPECT_FALSE(FileExists(LocalPath(key) + ".temp")) << size;
    }
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableDownloadTest, RangeIsDownloadedAndReported)
{
    const std::string content = StoreObject("ranged", kObjectSize, 2);
    struct RangeCase
    {
        std::int64_t start;
        std::int64_t end;
        std::int64_t last;
    };
    // An end of -1 runs to the last byte, and an end past the object is clamped to it: from 100
    // with no end, the total is 205799 - 100 + 1 = 205700 bytes.
    for (const RangeCase& c : {RangeCase{100, -1, kObjectSize - 1}, RangeCase{5, 150000, 150000},
                               RangeCase{7, 10 * kObjectSize, kObjectSize - 1}}) {
        std::remove(LocalPath("ranged").c_str());
        DownloadObjectRequest request = Request("ranged");
        request.SetRange(c.start, c.end);
        // Progress counts the range's bytes only.
        std::mutex lock;
        std::int64_t lastDone = 0;
        std::int64_t lastTotal = 0;
        request.SetTransferProgress({[&](std::size_t, std::int64_t done, std::int64_t total, void*) {
                                         std::lock_guard<std::mutex> guard(lock);
                                         lastDone = std::max(lastDone, done);
                                         lastTotal = total;
                                     },
                                     nullptr});
        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(request);
        ASSERT_TRUE(outcome.isSuccess()) << c.start << "-" << c.end << ": " << outcome.error().Code();
        EXPECT_EQ(lastTotal, c.last - c.start + 1);
        EXPECT_EQ(lastDone, lastTotal);
        EXPECT_TRUE(ReadFile(LocalPath("ranged")) == content.substr(c.start, c.last - c.start + 1));
        const ObjectMeta& meta = outcome.result().MetaData();
        EXPECT_EQ(meta.ContentLength(), c.last - c.start + 1);
        // Content-Range keeps the object's full size after the slash, as in bytes 5-150000/205800.
        EXPECT_EQ(meta.SystemMetaData().at("Content-Range"), "bytes " + std::to_string(c.start) + "-" +
                                                                 std::to_string(c.last) + "/" +
                                                                 std::to_string(kObjectSize));
    }
}

TEST_F(ResumableDownloadTest, DroppedConnectionResumesWithTheMissingParts)
{
    const std::string content = StoreObject("dropped", kObjectSize, 3);
    // The second fetch, part 2, is cut after 1000 bytes.
    FaultSecondFetch(FaultAction::CloseConnection, [](FaultRule& rule) { rule.closeAfterBytes = 1000; });

    const GetObjectOutcome dropped = mClient->ResumableDownloadObject(Request("dropped", 1));
    ASSERT_FALSE(dropped.isSuccess());
    // rfind at position 0 checks that the code starts with ClientError:2000.
    EXPECT_EQ(dropped.error().Code().rfind("ClientError:2000", 0), 0u) << dropped.error().Code();
    EXPECT_TRUE(FileExists(RecordPath("dropped")));
    // The record and the temporary file survive the failure, and no target is created yet.
    EXPECT_TRUE(FileExists(LocalPath("dropped") + ".temp"));
    EXPECT_FALSE(FileExists(LocalPath("dropped")));

    mEmulator->ClearRequestLog();
    const GetObjectOutcome resumed = mClient->ResumableDownloadObject(Request("dropped", 1));
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    // The part that failed for good ended the run: it and the part never started are missing.
    EXPECT_EQ(RangesAsked(), (std::vector<std::string>{"bytes=102400-204799", "bytes=204800-205799"}));
    EXPECT_TRUE(ReadFile(LocalPath("dropped")) == content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableDownloadTest, ProgressGivesBackTheBytesOfCutOffAttempts)
{
    // A client with its own retry strategy, so part 2's cut attempts are retried within the run.
    mClient = MakeClient(true, std::make_shared<DefaultRetryStrategy>(1, 3));
    const std::string content = StoreObject("progress", 4 * kPartSize, 21);
    // Part 2 is cut halfway twice, and the fault fires on those two attempts only.
    FaultSecondFetch(FaultAction::CloseConnection, [](FaultRule& rule) {
        rule.count = 2;
        rule.closeAfterBytes = kPartSize / 2;
    });
    DownloadObjectRequest request = Request("progress", 1);
    std::vector<std::int64_t> reports;
    std::int64_t total = 0;
    request.SetTransferProgress({[&](std::size_t, std::int64_t transferred, std::int64_t all, void*) {
                                     reports.push_back(transferred);
                                     total = all;
                                 },
                                 nullptr});

    const GetObjectOutcome outcome = mClient->ResumableDownloadObject(request);
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    EXPECT_TRUE(ReadFile(LocalPath("progress")) == content);
    EXPECT_EQ(mEmulator->FaultFireCount(), 2);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(total, static_cast<std::int64_t>(content.size()));
    // The last report reaches the object's full size.
    EXPECT_EQ(reports.back(), total);
    // Each retry of part 2 starts it over from the first part's end; the
    // bytes of the cut attempts never stay counted.
    int corrections = 0;
    std::int64_t highest = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_LE(reports[i], total);
        // A drop in the reports is a retry giving back its partial bytes: it falls no lower than
        // part 1's end at 102400, and nothing before it went past part 2's end at 204800.
        if (i > 0 && reports[i] < reports[i - 1]) {
            ++corrections;
            EXPECT_GE(reports[i], static_cast<std::int64_t>(kPartSize)) << "report " << i;
            EXPECT_LE(highest, static_cast<std::int64_t>(2 * kPartSize)) << "report " << i;
        }
        highest = std::max(highest, reports[i]);
    }
    // One correction for each cut attempt.
    EXPECT_EQ(corrections, 2);
}

TEST_F(ResumableDownloadTest, CorruptedPartFailsTheCrcAndTheNextRunStartsAfresh)
{
    const std::string content = StoreObject("corrupt", kObjectSize, 4);
    // Byte 77 of part 2's body is changed.
    FaultSecondFetch(FaultAction::CorruptBody, [](FaultRule& rule) { rule.corruptOffset = 77; });

    const GetObjectOutcome corrupt = mClient->ResumableDownloadObject(Request("corrupt", 1));
    EXPECT_EQ(corrupt.error().Code(), "CrcCheckError");
    EXPECT_EQ(corrupt.error().Message(), "ResumableDownload object CRC checksum fail.");
    // A CRC failure removes both the target and the record, so nothing resumes from the bad bytes.
    EXPECT_FALSE(FileExists(LocalPath("corrupt")));
    EXPECT_FALSE(FileExists(RecordPath("corrupt")));
    ExpectRefetchedWhole("corrupt", content);
}

// Hands every part back as if the object carried no CRC-64 of its own, with a
// client CRC that could never match.
class NoObjectCrcDownloader : public ResumableDownloader
{
public:
    using ResumableDownloader::ResumableDownloader;

    GetObjectOutcome GetObjectWrap(const GetObjectRequest& request) const override
    {
        // The real fetch runs first; a failure passes through and only a success has its headers
        // rewritten.
        GetObjectOutcome outcome = ResumableDownloader::GetObjectWrap(request);
        if (!outcome.isSuccess()) {
            return outcome;
        }
        HeaderMap headers = outcome.result().MetaData().ToHeaderCollection();
        headers.erase("x-yss-hash-crc64ecma");
        headers["x-yss-hash-crc64ecma-by-client"] = "12345";
        return GetObjectResult(request.Bucket(), request.Key(), outcome.result().Content(), headers);
    }
};

TEST_F(ResumableDownloadTest, ObjectWithoutCrcSkipsTheWholeObjectComparison)
{
    const std::string content = StoreObject("no-crc", kObjectSize, 5);
    const DownloadObjectRequest request = Request("no-crc");
    // The downloader is built directly rather than through the client, so the request is validated
    // here first.
    ASSERT_EQ(request.Validate(), 0);
    NoObjectCrcDownloader downloader(request, mClient.get(), kObjectSize, "tag");
    const GetObjectOutcome outcome = downloader.Download();
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    // Success despite a client CRC that cannot match shows the whole-object comparison was
    // skipped.
    EXPECT_TRUE(ReadFile(LocalPath("no-crc")) == content);
}

TEST_F(ResumableDownloadTest, StaleTempFileNeverLeaksIntoTheDownload)
{
    const std::string content = StoreObject("stale", kObjectSize, 6);
    // A longer leftover of some earlier attempt, without a record.
    std::ofstream(LocalPath("stale") + ".temp") << std::string(kObjectSize + 5000, 'x');
    // Without a record the leftover is not resumed from; any byte of it past 205800 would show in
    // the target.
    const GetObjectOutcome fresh = mClient->ResumableDownloadObject(Request("stale"));
    ASSERT_TRUE(fresh.isSuccess()) << fresh.error().Code();
    EXPECT_TRUE(ReadFile(LocalPath("stale")) == content);

    // A recorded part whose bytes were changed on disk since.
    std::remove(LocalPath("stale").c_str());
    DownloadPausedAfterFirstPart("stale");
    {
        // Overwrites bytes 10 to 16 of part 1 in the temporary file while the record still lists
        // it.
        std::fstream temp(LocalPath("stale") + ".temp", std::ios::in | std::ios::out | std::ios::binary);
        temp.seekp(10);
        temp << "damaged";
    }
    // The damaged part is noticed and all three parts are fetched again.
    ExpectRefetchedWhole("stale", content);

    // A resumed download whose temporary file grew since: only the missing
    // parts are fetched, and the growth does not survive the rename.
    std::remove(LocalPath("stale").c_str());
    DownloadPausedAfterFirstPart("stale");
    // 3000 bytes appended past the recorded parts.
    std::ofstream(LocalPath("stale") + ".temp", std::ios::app) << std::string(3000, 'x');
    mEmulator->ClearRequestLog();
    const GetObjectOutcome resumed = mClient->ResumableDownloadObject(Request("stale", 1));
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    const std::vector<std::string> ranges = RangesAsked();
    EXPECT_FALSE(ranges.empty());
    // Part 2 may have arrived before the pause took hold; part 1 surely did.
    EXPECT_EQ(std::count(ranges.begin(), ranges.end(), "bytes=0-102399"), 0);
    // The target equals the object, so the appended bytes did not survive the rename.
    EXPECT_TRUE(ReadFile(LocalPath("stale")) == content);
}

// Hands part 2 back as fetched while its bytes did not all reach the file, as
// a flush into a full disk would.
class UnwrittenPartDownloader : public ResumableDownloader
{
public:
    using ResumableDownloader::ResumableDownloader;

    GetObjectOutcome GetObjectWrap(const GetObjectRequest& request) const override
    {
        GetObjectOutcome outcome = ResumableDownloader::GetObjectWrap(request);
        // Range start 102400 is part 2; setting badbit leaves its content stream failed, as a
        // failed write would.
        if (outcome.isSuccess() && request.Range().first == 102400) {
            outcome.result().Content()->setstate(std::ios::badbit);
        }
        return outcome;
    }
};

TEST_F(ResumableDownloadTest, PartNotWrittenToTheTempFileIsNotCounted)
{
    const std::string content = StoreObject("unwritten", kObjectSize, 12);
    const DownloadObjectRequest request = Request("unwritten", 1);
    ASSERT_EQ(request.Validate(), 0);
    // The object's current ETag is passed, so the record of this run matches the object on the
    // resuming call.
    UnwrittenPartDownloader downloader(request, mClient.get(), kObjectSize,
                                       mEmulator->GetObjectInfo(kBucket, "unwritten")->etag);
    const GetObjectOutcome failed = downloader.Download();
    // The unwritten part fails the run with ClientError:200023, and no target is created.
    EXPECT_EQ(failed.error().Code(), "ClientError:200023");
    EXPECT_FALSE(FileExists(LocalPath("unwritten")));
    EXPECT_TRUE(FileExists(RecordPath("unwritten")));

    mEmulator->ClearRequestLog();
    const GetObjectOutcome resumed = mClient->ResumableDownloadObject(Request("unwritten", 1));
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    // The unwritten part ended the first run before the last part began.
    EXPECT_EQ(RangesAsked(), (std::vector<std::string>{"bytes=102400-204799", "bytes=204800-205799"}));
    EXPECT_TRUE(ReadFile(LocalPath("unwritten")) == content);
}

TEST_F(ResumableDownloadTest, ExistingTargetIsReplacedOnBothRoads)
{
    // Both roads: a single plain GET below a part, parts and a rename at 205800 bytes.
    for (const std::size_t size : {std::size_t{kPartSize - 1}, kObjectSize}) {
        const std::string key = "taken-" + std::to_string(size);
        const std::string content = StoreObject(key, size, 7);
        std::ofstream(LocalPath(key)) << "mine";
        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(Request(key));
        ASSERT_TRUE(outcome.isSuccess()) << size << ": " << outcome.error().Code();
        EXPECT_TRUE(ReadFile(LocalPath(key)) == content) << size;
        // Nothing but the target stays beside it: no temporary file and no record.
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{key}) << size;
        EXPECT_TRUE(CheckpointFiles().empty()) << size;
        std::remove(LocalPath(key).c_str());
    }
}

TEST_F(ResumableDownloadTest, RenameThatReallyFailsKeepsWhatTheNextCallRenames)
{
    const std::string content = StoreObject("blocked", kObjectSize, 7);
    // A directory at the target path makes the rename fail for real.
    std::filesystem::create_directory(LocalPath("blocked"));
    const GetObjectOutcome blocked = mClient->ResumableDownloadObject(Request("blocked"));
    EXPECT_EQ(blocked.error().Code(), "RenameError");
    EXPECT_EQ(blocked.error().Message(), "rename temp file failed");
    EXPECT_TRUE(std::filesystem::is_directory(LocalPath("blocked")));
    EXPECT_TRUE(FileExists(RecordPath("blocked")));
    // The fetched parts stay in the temporary file, and the record keeps them.
    EXPECT_EQ(LocalFiles(), (std::vector<std::string>{"blocked", "blocked.temp"}));

    std::filesystem::remove(LocalPath("blocked"));
    mEmulator->ClearRequestLog();
    const GetObjectOutcome renamed = mClient->ResumableDownloadObject(Request("blocked"));
    ASSERT_TRUE(renamed.isSuccess()) << renamed.error().Code();
    // Every part is recorded, so the next call sends only one HEAD and renames.
    EXPECT_TRUE(Requests("GetObject").empty());
    EXPECT_EQ(Requests("HeadObject").size(), 1u);
    EXPECT_TRUE(ReadFile(LocalPath("blocked")) == content);
    // The result still describes the whole object though no body was fetched.
    EXPECT_EQ(renamed.result().MetaData().ContentLength(), static_cast<std::int64_t>(kObjectSize));
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"blocked"});
    EXPECT_TRUE(CheckpointFiles().empty());
}

struct LeftoverCase
{
    const char* name;
    std::size_t size;
    // Whether the request names a checkpoint directory.
    bool checkpoint;
    // What stays beside the target: only what a later call resumes from.
    std::vector<std::string> files;
    // The number of checkpoint records expected after the failed run.
    std::size_t records;
};

// Every attempt of every GET is cut: the user's file stays as it was.
TEST_F(ResumableDownloadTest, FailedDownloadLeavesTheTargetAsItWas)
{
    // One piece leaves nothing beside the target, parts with a record keep their temporary file,
    // and parts without a checkpoint directory have nothing to resume from, so their temporary
    // file goes too.
    const std::vector<LeftoverCase> cases = {
        {"one piece", kPartSize - 1, true, {"target"}, 0},
        {"parts with a record", kObjectSize, true, {"target", "target.temp"}, 1},
        {"parts without a record", kObjectSize, false, {"target"}, 0},
    };
    mClient = MakeClient(true, std::make_shared<DefaultRetryStrategy>(2, 1));
    for (const LeftoverCase& c : cases) {
        mEmulator->ClearFaultRules();
        const std::string content = StoreObject("target", c.size, 13);
        // The user's file exists before each run and must come through the failure unchanged.
        WriteFile("target", "the user's own bytes");
        AddRule("GetObject", 0, FaultAction::CloseConnection, [](FaultRule& rule) {
            rule.count = -1;
            rule.closeAfterBytes = 1000;
        });
        DownloadObjectRequest request = Request("target");
        if (!c.checkpoint) {
            // An empty checkpoint directory: this run keeps no record.
            request = DownloadObjectRequest(kBucket, "target", LocalPath("target"), "", kPartSize, 3);
        }
        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(request);
        EXPECT_EQ(outcome.error().Code().rfind("ClientError:2000", 0), 0u) << c.name << ": " << outcome.error().Code();
        EXPECT_EQ(ReadFile(LocalPath("target")), "the user's own bytes") << c.name;
        EXPECT_EQ(LocalFiles(), c.files) << c.name;
        EXPECT_EQ(CheckpointFiles().size(), c.records) << c.name;

        mEmulator->ClearFaultRules();
        // With the faults cleared, the same request succeeds and leaves only the target.
        const GetObjectOutcome again = mClient->ResumableDownloadObject(request);
        ASSERT_TRUE(again.isSuccess()) << c.name << ": " << again.error().Code();
        EXPECT_TRUE(ReadFile(LocalPath("target")) == content) << c.name;
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{"target"}) << c.name;
        EXPECT_TRUE(CheckpointFiles().empty()) << c.name;
    }
}

TEST_F(ResumableDownloadTest, DownloadEndingBeforeItsFirstPartLeavesNoEmptyTempFile)
{
    StoreObject("early", kObjectSize, 14);
    // The metadata request fails before any part is fetched.
    AddRule("GetObjectMeta", 0, FaultAction::Error, [](FaultRule& rule) { rule.status = 503; });
    EXPECT_FALSE(mClient->ResumableDownloadObject(Request("early")).isSuccess());
    // No temporary file is created ahead of the first part.
    EXPECT_TRUE(LocalFiles().empty());

    // A temporary file that a record resumes from stays through the same failure.
    DownloadPausedAfterFirstPart("early");
    AddRule("GetObjectMeta", 0, FaultAction::Error, [](FaultRule& rule) { rule.status = 503; });
    EXPECT_FALSE(mClient->ResumableDownloadObject(Request("early")).isSuccess());
    // The paused run's temporary file and record both survive the same failure.
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"early.temp"});
    EXPECT_TRUE(FileExists(RecordPath("early")));
}

// Bytes that differ from the service's CRC-64 never replace the target, on
// either road.
TEST_F(ResumableDownloadTest, CrcFailureLeavesTheTargetAndNoTempFile)
{
    const struct
    {
        std::size_t size;
        // Every fetch of the one piece is corrupted; one part of the others.
        int skip;
        int count;
        const char* code;
    } cases[] = {
        {kPartSize - 1, 0, -1, "ClientError:100001"},
        {kObjectSize, 1, 1, "CrcCheckError"},
    };
    for (const auto& c : cases) {
        mEmulator->ClearFaultRules();
        StoreObject("bad-crc", c.size, 15);
        WriteFile("bad-crc", "mine");
        AddRule("GetObject", 0, FaultAction::CorruptBody, [&c](FaultRule& rule) {
            rule.skip = c.skip;
            rule.count = c.count;
            rule.corruptOffset = 5;
        });
        EXPECT_EQ(mClient->ResumableDownloadObject(Request("bad-crc", 1)).error().Code(), c.code) << c.size;
        EXPECT_EQ(ReadFile(LocalPath("bad-crc")), "mine") << c.size;
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{"bad-crc"}) << c.size;
        // No record is kept for bytes that failed the CRC.
        EXPECT_TRUE(CheckpointFiles().empty()) << c.size;
    }
}

// The object is replaced on the service while it is being fetched: no file
// ever mixes the two versions.
TEST_F(ResumableDownloadTest, ObjectReplacedDuringTheDownloadFailsAndStartsAfresh)
{
    for (const std::size_t size : {std::size_t{kPartSize - 1}, kObjectSize}) {
        const std::string key = "swapped-" + std::to_string(size);
        StoreObject(key, size, 16);
        // The first version's ETag, which every GET must carry in If-Match.
        const std::string etag = mEmulator->GetObjectInfo(kBucket, key)->etag;
        std::ofstream(LocalPath(key)) << "mine";
        const std::string newer = MakeContent(size, 17);
        // Before the second part of the parts road, before the one GET of the other.
        AddRule("GetObject", 0, FaultAction::Hook, [&](FaultRule& rule) {
            rule.skip = size > kPartSize ? 1 : 0;
            rule.hook = [&](const FaultContext&) { mEmulator->PutObject(kBucket, key, newer); };
        });
        mEmulator->ClearRequestLog();

        const GetObjectOutcome outcome = mClient->ResumableDownloadObject(Request(key, 1));
        // If-Match on the old ETag turns the swap into PreconditionFailed.
        EXPECT_EQ(outcome.error().Code(), "PreconditionFailed") << size;
        EXPECT_EQ(ReadFile(LocalPath(key)), "mine") << size;
        // Neither a temporary file nor a record stays for a version that is gone.
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{key}) << size;
        EXPECT_TRUE(CheckpointFiles().empty()) << size;
        for (const auto& request : Requests("GetObject")) {
            EXPECT_NE(request.Header("If-Match").find(etag), std::string::npos) << size;
        }

        const GetObjectOutcome again = mClient->ResumableDownloadObject(Request(key, 1));
        ASSERT_TRUE(again.isSuccess()) << size << ": " << again.error().Code();
        EXPECT_TRUE(ReadFile(LocalPath(key)) == newer) << size;
        std::remove(LocalPath(key).c_str());
    }
}

struct RangeFaultCase
{
    // A fault that makes the answer differ from the range asked; the name labels the case.
    YssEmulator::FaultAction action;
    const char* name;
};

// With no CRC-64 to compare, only the answer's own range and length show
// that it is not the part asked for.
TEST_F(ResumableDownloadTest, AnswerThatIsNotTheAskedRangeFailsThePart)
{
    mClient = MakeClient(false);
    const std::string content = StoreObject("ranges", kObjectSize, 18);
    for (const RangeFaultCase& c : {RangeFaultCase{YssEmulator::FaultAction::IgnoreRange, "ignored"},
                                    RangeFaultCase{YssEmulator::FaultAction::ShortRange, "short"},
                                    RangeFaultCase{YssEmulator::FaultAction::ShiftRange, "shifted"}}) {
        mEmulator->ClearFaultRules();
        // The second fetch, part 2, gets the wrong answer.
        FaultSecondFetch(c.action, [](FaultRule& rule) { rule.closeAfterBytes = 100; });
        const GetObjectOutcome failed = mClient->ResumableDownloadObject(Request("ranges", 1));
        EXPECT_EQ(failed.error().Code(), "RangeAnswerError") << c.name;
        // The temporary file and the record survive, so part 1 is not fetched again.
        EXPECT_EQ(LocalFiles(), std::vector<std::string>{"ranges.temp"}) << c.name;
        EXPECT_TRUE(FileExists(RecordPath("ranges"))) << c.name;

        mEmulator->ClearRequestLog();
        const GetObjectOutcome resumed = mClient->ResumableDownloadObject(Request("ranges", 1));
        ASSERT_TRUE(resumed.isSuccess()) << c.name << ": " << resumed.error().Code();
        // The failed part ended the run: the part after it was never fetched.
        EXPECT_EQ(RangesAsked(), (std::vector<std::string>{"bytes=102400-204799", "bytes=204800-205799"}))
            << c.name;
        EXPECT_TRUE(ReadFile(LocalPath("ranges")) == content) << c.name;
        // Removed so the next case downloads to an absent target.
        std::remove(LocalPath("ranges").c_str());
    }

    // A range of a small object comes in one GET, checked the same way.
    const std::string small = StoreObject("small-range", 1000, 19);
    std::ofstream(LocalPath("small-range")) << "mine";
    DownloadObjectRequest request = Request("small-range");
    // Bytes 10 through 19 of a 1000-byte object, fetched in one GET.
    request.SetRange(10, 19);
    AddRule("GetObject", 0, FaultAction::IgnoreRange);
    EXPECT_EQ(mClient->ResumableDownloadObject(request).error().Code(), "RangeAnswerError");
    EXPECT_EQ(ReadFile(LocalPath("small-range")), "mine");
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"small-range"});
    ASSERT_TRUE(mClient->ResumableDownloadObject(request).isSuccess());
    // The second call writes exactly the ten bytes asked.
    EXPECT_EQ(ReadFile(LocalPath("small-range")), small.substr(10, 10));
}

// Something planted at the predictable temporary name, before the call or
// while it runs, is never followed, waited on or replaced.
TEST_F(ResumableDownloadTest, LinkOrFifoAtTheTempNameIsRefused)
{
    const std::string other = LocalPath("other");
    const std::string temp = LocalPath("planted.temp");
    StoreObject("planted", kObjectSize, 20);
    StoreObject("small", 1000, 20);
    // Each plant puts a symbolic link, a hard link to the other file, or a FIFO at the temporary
    // name.
    const std::vector<std::pair<const char*, std::function<void()>>> plants = {
        {"link", [&] { std::filesystem::create_symlink(other, temp); }},
        {"hard link", [&] { std::filesystem::create_hard_link(other, temp); }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); }},
    };
    for (const auto& plant : plants) {
        // "planted" takes the parts road and "small" the one-piece road; both write to the same
        // local target.
        for (const char* key : {"planted", "small"}) {
            // The other file is written before each plant, as the hard link needs it to exist.
            WriteFile("other", "precious");
            WriteFile("planted", "mine");
            // Clears the previous plant, since creating a link throws where the name is taken.
            std::filesystem::remove(temp);
            DownloadObjectRequest request(kBucket, key, LocalPath("planted"), mCheckpointDir, kPartSize, 3);
            plant.second();
            const GetObjectOutcome outcome = mClient->ResumableDownloadObject(request);
            // Validation refuses the request before any byte goes through the plant.
            EXPECT_EQ(outcome.error().Code(), "ValidateError") << plant.first << " " << key;
            EXPECT_EQ(ReadFile(other), "precious") << plant.first << " " << key;
            EXPECT_EQ(ReadFile(LocalPath("planted")), "mine") << plant.first << " " << key;
        }
    }
    std::filesystem::remove(temp);

    // Planted after validation, before the engine opens the file.
    WriteFile("planted", "mine");
    // The link appears after validation, while the metadata request is being answered.
    AddRule("GetObjectMeta", 0, FaultAction::Hook, [&](FaultRule& rule) {
        rule.hook = [&](const FaultContext&) {
            std::filesystem::remove(temp);
            std::filesystem::create_symlink(other, temp);
        };
    });
    EXPECT_EQ(mClient->ResumableDownloadObject(Request("planted")).error().Code(), "ValidateError");
    EXPECT_EQ(ReadFile(other), "precious");
    EXPECT_EQ(ReadFile(LocalPath("planted")), "mine");
    // The planted link is left where it is, neither followed nor replaced.
    EXPECT_TRUE(std::filesystem::is_symlink(temp));

    // Planted while the parts come in: no part reaches the other file, and
    // the link never takes the target's place.
    std::filesystem::remove(temp);
    mEmulator->ClearFaultRules();
    // The link replaces the temporary file just before the second fetch.
    FaultSecondFetch(FaultAction::Hook, [&](FaultRule& rule) {
        rule.hook = [&](const FaultContext&) {
            std::filesystem::remove(temp);
            std::filesystem::create_symlink(other, temp);
        };
    });
    EXPECT_FALSE(mClient->ResumableDownloadObject(Request("planted", 1)).isSuccess());
    EXPECT_EQ(ReadFile(other), "precious");
    EXPECT_EQ(ReadFile(LocalPath("planted")), "mine");
    // The target is neither overwritten nor replaced by the link.
    EXPECT_FALSE(std::filesystem::is_symlink(LocalPath("planted")));
}

// A call whose part size holds the whole object fetches it in one piece
// through the temporary file an earlier run of parts left: its record goes too.
TEST_F(ResumableDownloadTest, OnePieceOverAnEarlierRunOfPartsLeavesNoRecord)
{
    const std::string content = StoreObject("regrown", kObjectSize, 22);
    DownloadPausedAfterFirstPart("regrown");
    ASSERT_TRUE(FileExists(RecordPath("regrown")));
    // A part size of 4 * kPartSize holds the 205800-byte object, so this call takes the one-piece
    // road.
    const DownloadObjectRequest whole(kBucket, "regrown", LocalPath("regrown"), mCheckpointDir, 4 * kPartSize, 1);
    const GetObjectOutcome outcome = mClient->ResumableDownloadObject(whole);
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    EXPECT_TRUE(ReadFile(LocalPath("regrown")) == content);
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"regrown"});
    // The record of the earlier parts run is removed too.
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableDownloadTest, SourceReplacedBetweenRunsIsFetchedAgain)
{
    StoreObject("replaced", kObjectSize, 8);
    DownloadPausedAfterFirstPart("replaced");
    // Same size, new content: the record of the paused run no longer matches the object.
    const std::string newer = StoreObject("replaced", kObjectSize, 9);
    ExpectRefetchedWhole("replaced", newer);
}

// Pauses and resumes while the second part is on its way.
class QuickPauseDownloader : public ResumableDownloader
{
public:
    QuickPauseDownloader(const DownloadObjectRequest& request, YssClientImpl* client, std::uint64_t size,
                         const std::string& abortCode)
        : ResumableDownloader(request, client, size, "tag"), mPause(client, abortCode)
    {
    }

    GetObjectOutcome GetObjectWrap(const GetObjectRequest& request) const override
    {
        const auto send = [&] { return ResumableDownloader::GetObjectWrap(request); };
        // Part 2, starting at byte 102400, is the only fetch sent through mPause; abortCode was
        // handed to mPause when it was built.
        return request.Range().first == 102400 ? mPause.Around(send) : send();
    }

private:
    QuickPause mPause;
};

TEST_F(ResumableDownloadTest, QuickPauseNeverReportsADownloadWithAHole)
{
    StoreObject("holey", kObjectSize, 10);
    // Both with and without an abort code, the run must end as paused.
    for (const std::string abortCode : {"", "ClientError:200042"}) {
        const DownloadObjectRequest request = Request("holey", 1);
        ASSERT_EQ(request.Validate(), 0);
        QuickPauseDownloader downloader(request, mClient.get(), kObjectSize, abortCode);
        EXPECT_EQ(downloader.Download().error().Code(), "ClientError:100002") << abortCode;
        // The run never reaches the rename, so no target with a hole appears; the fetched bytes
        // stay in the temporary file.
        EXPECT_FALSE(FileExists(LocalPath("holey"))) << abortCode;
        EXPECT_TRUE(FileExists(LocalPath("holey") + ".temp")) << abortCode;
    }
}

// Holds the first record write that names a finished part until the service
// has been asked for every part.
class HeldRecordDownloader : public ResumableDownloader
{
public:
    HeldRecordDownloader(const DownloadObjectRequest& request, YssClientImpl* client, std::uint64_t size,
                         std::function<bool()> everyPartAsked)
        : ResumableDownloader(request, client, size, "tag"), mEveryPartAsked(std::move(everyPartAsked))
    {
    }

    void WriteRecord(const Json::Value& record) const override
    {
        // exchange lets only the first write that names a part wait, even with several threads
        // writing records.
        if (!record["parts"].empty() && !mHeld.exchange(true)) {
            // The wait runs inside the held write: true means every part was asked for while that
            // write was still held.
            mPartsWentOn = mEveryPartAsked();
        }
        ResumableDownloader::WriteRecord(record);
    }

    bool PartsWentOn() const { return mPartsWentOn; }

private:
    std::function<bool()> mEveryPartAsked;
    // mutable because WriteRecord is const, atomic because parts finish on several threads.
    mutable std::atomic<bool> mHeld{false};
    mutable std::atomic<bool> mPartsWentOn{false};
};

TEST_F(ResumableDownloadTest, RecordWritesNeverHoldBackTheParts)
{
    StoreObject("flat", 6 * kPartSize, 23);
    // The last part fails, so the run writes its record at its end at the latest.
    AddRule("GetObject", 0, FaultAction::Error, [](FaultRule& rule) {
        // Skipping five GETs makes the sixth, the last of six parts, fail.
        rule.skip = 5;
        rule.status = 503;
    });
    const DownloadObjectRequest request = Request("flat", 3);
    ASSERT_EQ(request.Validate(), 0);
    HeldRecordDownloader downloader(request, mClient.get(), 6 * kPartSize,
                                    [this] { return AwaitRequests("GetObject", 6); });
    EXPECT_FALSE(downloader.Download().isSuccess());
    EXPECT_TRUE(downloader.PartsWentOn()) << "the parts waited for a record write";
    // Written whole at the run's end: every part the service gave is in it.
    Json::Value record;
    ASSERT_EQ(ReadRecordFile(RecordPath("flat"), L"", record), RecordReadStatus::Parsed);
    // The five parts the service answered are all in the final record.
    EXPECT_EQ(record["parts"].size(), 5u);
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
