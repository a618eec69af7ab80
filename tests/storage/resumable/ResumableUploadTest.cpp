/*
 * Tests of resumable uploads against the emulator. Each test writes a file to the scratch
 * directory, installs fault rules and runs ResumableUploadObject, or a ResumableUploader subclass
 * that overrides one wrapper. It then checks the outcome's code, the request log, the parts the
 * service holds, the checkpoint folder, and the stored object's bytes and CRC-64. Many tests make
 * a first call that fails or is paused, then a second call with the same request, which must
 * either resume from the record or start afresh. Cases inside one test share the fixture's
 * emulator, so loops clear rules and the request log between cases.
 */
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include "storage/client/YssClient.h"
#include "storage/foundation/Crc64.h"
#include "storage/foundation/DefaultRetryStrategy.h"
#include "storage/foundation/WideString.h"
#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/PartSizing.h"
#include "storage/resumable/ResumableUploader.h"
#include "storage/resumable/UploadCheckpoint.h"
#include "storage/resumable/UploadFileWatch.h"
#include "tests/storage/resumable/ResumableTestBase.h"
#include "tests/support/FileEdits.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// Three parts, the last one short.
constexpr std::size_t kFileSize = 2 * 102400 + 1000;

// Part numbers 1 to count that the service does not hold, as a multiset so the result compares
// with SucceededParts directly. For example, stored {1, 3} with count 5 gives {2, 4, 5}.
std::multiset<int> PartsMissingFrom(const std::set<int>& stored, int count)
{
    std::multiset<int> missing;
    for (int n = 1; n <= count; ++n) {
        if (stored.count(n) == 0) {
            missing.insert(n);
        }
    }
    return missing;
}

class ResumableUploadTest : public ResumableTestBase
{
protected:
    UploadObjectRequest Request(const std::string& path, const std::string& key, std::uint32_t threads = 3) const
    {
        // Part size is always kPartSize and records go to the fixture's checkpoint folder; only
        // the thread count varies, three by default.
        return UploadObjectRequest(kBucket, key, path, mCheckpointDir, kPartSize, threads);
    }

    std::string RecordPath(const std::string& path, const std::string& key) const
    {
        // The record's name pairs the local path with the object URL, the pair a run uses for its
        // record file.
        return CheckpointPath(path, ObjectUrl(key));
    }

    // The record a run with the request would write, before sealing.
    UploadCheckpoint RecordFor(const UploadObjectRequest& request, const std::string& uploadId) const
    {
        // Built unsealed from the request's own file, bucket, key, mtime, size and part size, so
        // only the upload id marks it. Callers seal it through Sealed or WriteSealedRecord.
        UploadCheckpoint record;
        record.opType = UploadCheckpoint::OpType;
        record.uploadId = uploadId;
        record.filePath = request.FilePath();
        record.bucket = request.Bucket();
        record.key = request.Key();
        record.mtime = request.ObjectMtime();
        record.size = request.ObjectSize();
        record.partSize = request.PartSize();
        return record;
    }

    void ExpectObject(const std::string& key, const std::string& content) const
    {
        ExpectStored(key, content);
        const auto info = mEmulator->GetObjectInfo(kBucket, key);
        ASSERT_TRUE(info.has_value()) << key;
        // Besides the bytes, the emulator's stored CRC-64 must equal the CRC over the content,
        // starting from 0.
        EXPECT_EQ(info->crc64, ComputeCrc64(0, content.data(), content.size())) << key;
    }

    struct ProgressReport
    {
        // Signed, as the progress callback delivers it.
        std::int64_t transferred;
        // Upper limit worked out at the moment of the report.
        std::uint64_t bound;
    };

    // Records the progress of a one-thread upload: beside what the service
    // holds, at most one part is on its way.
    void WatchProgress(UploadObjectRequest& request, std::vector<ProgressReport>& reports, std::int64_t& total) const
    {
        const std::string key = request.Key();
        request.SetTransferProgress({[this, key, &reports, &total](std::size_t, std::int64_t transferred,
                                                                   std::int64_t all, void*) {
                                         // Each report reads the service's held part bytes at that
                                         // instant. For example, with part 1 held (102400 bytes),
                                         // a report during part 2 may reach at most 204800.
                                         reports.push_back({transferred, StoredPartBytes(key) + kPartSize});
                                         total = all;
                                     },
                                     nullptr});
    }

    // The progress of a run that lost attempts ends at the size, never runs
    // ahead of the service, and falls back at least once.
    static void ExpectProgressGaveBack(const std::vector<ProgressReport>& reports, std::int64_t total,
                                       std::size_t size)
    {
        // ASSERT so that reports.back() below is never taken on an empty vector.
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(total, static_cast<std::int64_t>(size));
        EXPECT_EQ(reports.back().transferred, total);
        int corrections = 0;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_LE(static_cast<std::uint64_t>(reports[i].transferred), reports[i].bound)
                << "report " << i << " of " << reports.size();
            // Counts reports lower than the one before, such as 150000 followed by 102400; a run
            // that lost attempts must show at least one.
            corrections += i > 0 && reports[i].transferred < reports[i - 1].transferred;
        }
        EXPECT_GE(corrections, 1);
    }
};

struct SizeCase
{
    std::size_t size;
    // Expected PutObject requests.
    std::size_t puts;
    // Expected successful UploadPart requests.
    std::size_t parts;
};

TEST_F(ResumableUploadTest, FileOfAtMostOnePartGoesAsOnePut)
{
    // A client built with default options, separate from the fixture's.
    YssClient facade(mEmulator->Url(), kAccessKeyId, kAccessKeySecret, ClientOptions());
    // Zero bytes and exactly one part size each go as a single put with no parts. One byte more
    // gives two parts, 102400 and 1, and no put.
    for (const SizeCase& c : {SizeCase{0, 1, 0}, SizeCase{kPartSize, 1, 0}, SizeCase{kPartSize + 1, 0, 2}}) {
        mEmulator->ClearRequestLog();
        const std::string key = "size-" + std::to_string(c.size);
        const std::string content = MakeContent(c.size, 7);
        const PutObjectOutcome outcome = facade.ResumableUploadObject(Request(WriteFile(key, content), key));
        ASSERT_TRUE(outcome.isSuccess()) << c.size << ": " << outcome.error().Code();
        EXPECT_EQ(Requests("PutObject").size(), c.puts) << c.size;
        EXPECT_EQ(SucceededParts("UploadPart").size(), c.parts) << c.size;
        // An initiation appears only when parts were sent.
        EXPECT_EQ(Requests("InitiateMultipartUpload").size(), c.parts == 0 ? 0u : 1u) << c.size;
        ExpectObject(key, content);
    }
    // Neither the single put nor the multipart path leaves a record behind.
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableUploadTest, MultipartObjectIsByteIdenticalWithItsCrc)
{
    const std::string content = MakeContent(kFileSize, 1);
    UploadObjectRequest request = Request(WriteFile("movie.mp4", content), "videos/movie.mp4");
    // With three threads the callback may be called from several threads at once, so the shared
    // vector is guarded.
    std::mutex lock;
    std::vector<std::int64_t> reported;
    std::int64_t total = 0;
    request.SetTransferProgress({[&](std::size_t, std::int64_t transferred, std::int64_t all, void*) {
                                     std::lock_guard<std::mutex> guard(lock);
                                     reported.push_back(transferred);
                                     total = all;
                                 },
                                 nullptr});

    const PutObjectOutcome outcome = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code() << " " << outcome.error().Message();
    ExpectObject("videos/movie.mp4", content);
    EXPECT_EQ(outcome.result().CRC64(), ComputeCrc64(0, content.data(), content.size()));
    EXPECT_FALSE(outcome.result().ETag().empty());
    EXPECT_EQ(SucceededParts("UploadPart"), (std::multiset<int>{1, 2, 3}));
    EXPECT_TRUE(CheckpointFiles().empty());

    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(total, static_cast<std::int64_t>(kFileSize));
    // The last report equals the total, and no report runs past it.
    EXPECT_EQ(reported.back(), total);
    for (std::int64_t value : reported) {
        EXPECT_LE(value, total);
    }
}

TEST_F(ResumableUploadTest, DisabledRunResumesWithOnlyTheMissingParts)
{
    const std::string content = MakeContent(kFileSize, 2);
    const std::string path = WriteFile("pause.bin", content);
    // The hook fires on part 2 of a one-thread run, disabling the client while the service handles
    // that request.
    AddRule("UploadPart", 2, FaultAction::Hook, [this](FaultRule& rule) { rule.hook = PauseHook(); });

    const PutObjectOutcome paused = mClient->ResumableUploadObject(Request(path, "pause.bin", 1));
    // Requests refused by the disabled client end the run with this code; the record stays for the
    // resume.
    EXPECT_EQ(paused.error().Code(), "ClientError:100002");
    EXPECT_EQ(paused.error().Message(), "Disable all requests by upper.");
    EXPECT_TRUE(FileExists(RecordPath(path, "pause.bin")));
    EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
    // The attempt at part 2 may be logged after the call returns, so the test waits for it.
    ASSERT_TRUE(AwaitRequests("UploadPart", 2));

    // Whether part 2 is held depends on where the disabled request stopped, so the expectations
    // are derived from what is stored, not a fixed set.
    const std::set<int> stored = StoredParts("pause.bin");
    EXPECT_EQ(stored.count(1), 1u);
    // Requests must be re-enabled before the resume, or it is refused the same way.
    mClient->EnableRequest();
    mEmulator->ClearRequestLog();
    // One part per page: the listing has to follow the markers.
    mEmulator->SetListPartsPageSize(1);
    const PutObjectOutcome resumed = mClient->ResumableUploadObject(Request(path, "pause.bin", 1));
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    // The resume sends exactly the parts the service lacked, under the same upload, with no new
    // initiation.
    EXPECT_EQ(SucceededParts("UploadPart"), PartsMissingFrom(stored, 3));
    EXPECT_TRUE(Requests("InitiateMultipartUpload").empty());
    // With one part per page there is at least one listing per held part.
    EXPECT_GE(Requests("ListParts").size(), stored.size());
    ExpectObject("pause.bin", content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableUploadTest, ResumeWithEveryPartStoredOnlyCompletes)
{
    const std::string content = MakeContent(kFileSize, 12);
    const std::string path = WriteFile("stored.bin", content);
    // All three parts are stored, then the completion fails with 500, so the record is kept with
    // every part in place.
    AddRule("CompleteMultipartUpload", 0, FaultAction::Error, [](FaultRule& rule) {
        rule.status = 500;
        rule.code = "InternalError";
    });
    EXPECT_EQ(mClient->ResumableUploadObject(Request(path, "stored.bin")).error().Code(), "InternalError");
    EXPECT_TRUE(FileExists(RecordPath(path, "stored.bin")));

    mEmulator->ClearFaultRules();
    mEmulator->ClearRequestLog();
    UploadObjectRequest request = Request(path, "stored.bin");
    int calls = 0;
    request.SetTransferProgress({[&calls](std::size_t, std::int64_t, std::int64_t, void*) { ++calls; }, nullptr});
    const PutObjectOutcome outcome = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    // Nothing is sent and the callback is never called when every part is already held.
    EXPECT_TRUE(Requests("UploadPart").empty());
    EXPECT_EQ(Requests("CompleteMultipartUpload").size(), 1u);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(outcome.result().RequestId().empty());
    ExpectObject("stored.bin", content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

// Lists the service's parts without their CRC-64, as a service that keeps none would.
class UnhashedListingUploader : public ResumableUploader
{
public:
    using ResumableUploader::ResumableUploader;

    ListPartsOutcome ListPartsWrap(const ListPartsRequest& request) const override
    {
        // Failures pass through unchanged. A success is rebuilt as one untruncated page carrying
        // only each part's number, quoted ETag and size, which drops any CRC-64 the service
        // listed.
        const ListPartsOutcome listed = ResumableUploader::ListPartsWrap(request);
        if (!listed.isSuccess()) {
            return listed;
        }
        std::string xml = "<ListPartsResult><IsTruncated>false</IsTruncated>";
        for (const Part& part : listed.result().PartList()) {
            xml += "<Part><PartNumber>" + std::to_string(part.PartNumber()) + "</PartNumber><ETag>\"" + part.ETag() +
                   "\"</ETag><Size>" + std::to_string(part.Size()) + "</Size></Part>";
        }
        return ListPartsResult(xml + "</ListPartsResult>");
    }
};

class ResumeRecheckTest : public ResumableUploadTest
{
protected:
    // Four parts, the last short; the first run stores 1 to 3 and fails at 4.
    std::string FailAtTheLastPart(const std::string& key, const std::string& content)
    {
        const std::string path = WriteFile(key, content);
        mEmulator->ClearFaultRules();
        // Part 4 is answered 503 SlowDown. In this one-thread run, parts 1 to 3 are stored before
        // it.
        AddRule("UploadPart", 4, FaultAction::Error, [](FaultRule& rule) {
            rule.status = 503;
            rule.code = "SlowDown";
        });
        EXPECT_EQ(mClient->ResumableUploadObject(Request(path, key, 1)).error().Code(), "SlowDown") << key;
        EXPECT_EQ(StoredParts(key), (std::set<int>{1, 2, 3})) << key;
        // Rules and the log are cleared, so the resume meets no faults and its log holds only its
        // own requests.
        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();
        return path;
    }

    static void ForgetFileIdentity(const std::string& recordPath)
    {
        Json::Value record;
        // The record is read, both members are dropped, and the record is resealed so it still
        // reads as valid.
        ASSERT_EQ(ReadRecordFile(recordPath, L"", record), RecordReadStatus::Parsed);
        ASSERT_TRUE(record.isMember("fileId"));
        record.removeMember("fileId");
        record.removeMember("md5Sum");
        ASSERT_TRUE(WriteSealedRecord(record, recordPath, L""));
    }

    std::string UploadIdOf(const std::string& key) const
    {
        // The first unfinished upload of the key; an empty string when there is none.
        for (const auto& upload : mEmulator->ListUploads(kBucket)) {
            if (upload.key == key) {
                return upload.uploadId;
            }
        }
        return std::string();
    }
};

TEST_F(ResumeRecheckTest, PartsThatNoLongerMatchTheFileAreSentAgain)
{
    struct ChangeCase
    {
        const char* key;
        int part;
        // In the service's store, else in the file with its modification time kept.
        bool inStore;
    };
    for (const ChangeCase& c : {ChangeCase{"stored-damaged", 2, true}, ChangeCase{"changed-same-second", 1, false}}) {
        std::string content = MakeContent(4 * kPartSize - 10, 13);
        const std::string path = FailAtTheLastPart(c.key, content);
        // A byte inside the chosen part: part 2 gives 102400 + 1234 = 103634, and part 1 gives
        // 1234.
        const std::size_t offset = static_cast<std::size_t>(c.part - 1) * kPartSize + 1234;
        if (c.inStore) {
            // The service's copy of the part is damaged at its byte 1234, while the file stays as
            // it was.
            ASSERT_TRUE(mEmulator->CorruptStoredPart(UploadIdOf(c.key), c.part, 1234)) << c.key;
        } else {
            struct stat before {};
            ASSERT_EQ(::stat(path.c_str(), &before), 0);
            // Flipping one byte keeps the size, and restoring both times below keeps the mtime, so
            // only the content differs from what the record knows.
            content[offset] = static_cast<char>(content[offset] ^ 0x5A);
            WriteFile(c.key, content);
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
            // A record that knows the file's identity starts afresh here; one
            // written without it is resumed on size and mtime, and its parts
            // are checked against the file.
            ForgetFileIdentity(RecordPath(path, c.key));
        }

        const PutObjectOutcome resumed = mClient->ResumableUploadObject(Request(path, c.key, 2));
        ASSERT_TRUE(resumed.isSuccess()) << c.key << ": " << resumed.error().Code();
        EXPECT_TRUE(Requests("InitiateMultipartUpload").empty()) << c.key;
        // Only the changed part and part 4, which the first run never stored, are sent.
        EXPECT_EQ(SucceededParts("UploadPart"), (std::multiset<int>{c.part, 4})) << c.key;
        ExpectObject(c.key, content);
    }
}

// With checks off such parts are kept, and the whole-object check still holds.
TEST_F(ResumeRecheckTest, PartsListedWithoutCrcAreSentAgainOnlyWhileChecksAreOn)
{
    const std::string content = MakeContent(4 * kPartSize - 10, 14);
    for (const bool checks : {true, false}) {
        const std::string key = checks ? "unhashed-checked" : "unhashed-unchecked";
        // CRC checks on and off, each on a key of its own.
        mClient = MakeClient(checks);
        const std::string path = FailAtTheLastPart(key, content);
        const UploadObjectRequest request = Request(path, key, 2);
        UnhashedListingUploader uploader(request, mClient.get());
        const PutObjectOutcome resumed = uploader.Upload();
        ASSERT_TRUE(resumed.isSuccess()) << key << ": " << resumed.error().Code();
        // With checks on, parts 1 to 3 listed without a CRC-64 are sent again along with part 4;
        // with checks off, only part 4 is sent.
        const std::multiset<int> sent = checks ? std::multiset<int>{1, 2, 3, 4} : std::multiset<int>{4};
        EXPECT_EQ(SucceededParts("UploadPart"), sent) << key;
        ExpectObject(key, content);
    }
}

TEST_F(ResumableUploadTest, ProgressGivesBackTheBytesOfFailedAttempts)
{
    // A retrying client, so the refused attempts are sent again within one run.
    mClient = MakeClient(true, std::make_shared<DefaultRetryStrategy>(1, 3));
    const std::string content = MakeContent(4 * kPartSize, 15);
    UploadObjectRequest request = Request(WriteFile("progress.bin", content), "progress.bin", 1);
    // Part 2 is refused twice, part 3 once.
    AddRule("UploadPart", 2, FaultAction::Error, [](FaultRule& rule) {
        // count 2 refuses part 2 twice; the rule for part 3 fires once. Together that makes the
        // three fires checked below.
        rule.count = 2;
        rule.status = 500;
    });
    AddRule("UploadPart", 3, FaultAction::Error, [](FaultRule& rule) {
        rule.status = 503;
        rule.code = "SlowDown";
    });
    std::vector<ProgressReport> reports;
    std::int64_t total = 0;
    WatchProgress(request, reports, total);

    const PutObjectOutcome outcome = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    ExpectObject("progress.bin", content);
    EXPECT_EQ(mEmulator->FaultFireCount(), 3);
    ExpectProgressGaveBack(reports, total, content.size());
}

// A connection cut while a part is on its way: libcurl sends the part again on a
// fresh connection itself (rewinding the body) or the retry loop does; either
// way the bytes of the cut attempt leave the progress.
TEST_F(ResumableUploadTest, ProgressGivesBackTheBytesOfCutOffAttempts)
{
    mClient = MakeClient(true, std::make_shared<DefaultRetryStrategy>(1, 3));
    const std::string content = MakeContent(4 * kPartSize, 16);
    // The connection is cut halfway through part 2's body in one case, and right at its end in the
    // other.
    for (const std::size_t cutAfter : {kPartSize / 2, kPartSize}) {
        const std::string key = "cut-after-" + std::to_string(cutAfter);
        UploadObjectRequest request = Request(WriteFile(key, content), key, 1);
        mEmulator->ClearFaultRules();
        AddRule("UploadPart", 2, FaultAction::CloseConnection,
                [cutAfter](FaultRule& rule) { rule.closeAfterBytes = cutAfter; });
        std::vector<ProgressReport> reports;
        std::int64_t total = 0;
        WatchProgress(request, reports, total);

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(request);
        ASSERT_TRUE(outcome.isSuccess()) << key << ": " << outcome.error().Code() << " " << outcome.error().Message();
        ExpectObject(key, content);
        // The cut happens once per case; the part then reaches the service on a later attempt.
        EXPECT_EQ(mEmulator->FaultFireCount(), 1) << key;
        SCOPED_TRACE(key);
        ExpectProgressGaveBack(reports, total, content.size());
    }
}

// Pauses and resumes while part 2 is on its way.
class QuickPauseUploader : public ResumableUploader
{
public:
    QuickPauseUploader(const UploadObjectRequest& request, YssClientImpl* client, const std::string& abortCode)
        : ResumableUploader(request, client), mPause(client, abortCode)
    {
    }

    PutObjectOutcome UploadPartWrap(const UploadPartRequest& request) const override
    {
        const auto send = [&] { return ResumableUploader::UploadPartWrap(request); };
        // Only part 2 goes through mPause.Around; every other part is sent directly through the
        // base wrapper.
        return request.PartNumber() == 2 ? mPause.Around(send) : send();
    }

private:
    QuickPause mPause;
};

TEST_F(ResumableUploadTest, QuickPauseNeverCompletesWithAMissingPart)
{
    const std::string content = MakeContent(kFileSize, 3);
    // One case with an empty abort code and one with a code; both must end paused and leave no
    // object.
    for (const std::string abortCode : {"", "ClientError:200042"}) {
        const std::string key = abortCode.empty() ? "quick-refused" : "quick-aborted";
        const UploadObjectRequest request = Request(WriteFile(key, content), key, 1);
        mEmulator->ClearRequestLog();

        QuickPauseUploader uploader(request, mClient.get(), abortCode);
        const PutObjectOutcome paused = uploader.Upload();
        EXPECT_EQ(paused.error().Code(), "ClientError:100002") << abortCode;
        EXPECT_TRUE(Requests("CompleteMultipartUpload").empty()) << abortCode;
        // No completion was sent, so nothing is stored under the key.
        EXPECT_FALSE(mEmulator->ReadObject(kBucket, key).has_value()) << abortCode;

        const PutObjectOutcome resumed = mClient->ResumableUploadObject(request);
        ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
        ExpectObject(key, content);
    }
}

TEST_F(ResumableUploadTest, UploadKilledMidWayResumesFromItsCheckpoint)
{
    const std::string content = MakeContent(5 * kPartSize, 4);
    const std::string path = WriteFile("killed.bin", content);
    // Five parts on one thread, so parts 1 and 2 are finished before part 3 is sent.
    const UploadObjectRequest request = Request(path, "killed.bin", 1);
    // The child uploads until the service kills it at part 3.
    const pid_t child = StartKilledChild(
        [&request](YssClient& client) { return client.ResumableUploadObject(request).isSuccess(); }, "UploadPart",
        [](FaultRule& rule) { rule.partNumber = 3; });
    // A non-positive pid means the fork, the restart or the port handover failed.
    ASSERT_GT(child, 0);
    ExpectKilled(child);
    // The child's part-3 request is logged by the service even though the child dies during it.
    ASSERT_TRUE(AwaitRequests("UploadPart", 3));

    EXPECT_TRUE(FileExists(RecordPath(path, "killed.bin")));
    const std::set<int> stored = StoredParts("killed.bin");
    // Parts 1 and 2 must both be held.
    EXPECT_EQ(stored.count(1) + stored.count(2), 2u);
    mEmulator->ClearFaultRules();
    mEmulator->ClearRequestLog();
    // The parent's rebuilt client resumes from the record the killed child left.
    const PutObjectOutcome resumed = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    EXPECT_TRUE(Requests("InitiateMultipartUpload").empty());
    EXPECT_EQ(SucceededParts("UploadPart"), PartsMissingFrom(stored, 5));
    ExpectObject("killed.bin", content);
    // The killed run's claim ended with it; the run that took it over leaves nothing.
    EXPECT_TRUE(CheckpointFiles().empty());
}

struct RecordCase
{
    const char* name;
    // The record file's text for the request (empty function: no record).
    std::function<std::string(const UploadCheckpoint& valid)> text;
};

std::string Sealed(const UploadCheckpoint& record)
{
    // The seal is computed over the record's JSON without the seal member, then added to it.
    Json::Value json = record.ToJson();
    json[RecordSealMember] = SealRecord(record.ToJson());
    std::stringstream text;
    text << json;
    return text.str();
}

TEST_F(ResumableUploadTest, UnusableRecordStartsAfreshWithTheRequestPartSize)
{
    const std::vector<RecordCase> cases = {
        {"not JSON", [](const UploadCheckpoint&) { return std::string("{\"opType\": \"Resum"); }},
        {"empty", [](const UploadCheckpoint&) { return std::string(); }},
        {"nested arrays",
         [](const UploadCheckpoint&) { return std::string(100000, '[') + std::string(100000, ']'); }},
        {"edited by hand",
         [](const UploadCheckpoint& valid) {
             std::string text = Sealed(valid);
             // Changes one character of the 14-character upload id inside sealed text, so the seal
             // no longer matches the content.
             text.replace(text.find("no-such-upload"), 14, "no-such-uploae");
             return text;
         }},
        {"foreign key",
         [](UploadCheckpoint valid) {
             valid.key = "somebody-else";
             return Sealed(valid);
         }},
        {"another kind of transfer",
         [](UploadCheckpoint valid) {
             valid.opType = "ResumableDownload";
             return Sealed(valid);
         }},
        {"size as text",
         [](const UploadCheckpoint& valid) {
             Json::Value json = valid.ToJson();
             // The size becomes a string but is sealed over the edited JSON, so the seal matches
             // and only the type is wrong.
             json["size"] = std::to_string(valid.size);
             json[RecordSealMember] = SealRecord(json);
             std::stringstream text;
             text << json;
             return text.str();
         }},
        {"zero part size",
         [](UploadCheckpoint valid) {
             valid.partSize = 0;
             return Sealed(valid);
         }},
        {"file changed since, with a larger part size",
         [](UploadCheckpoint valid) {
             // One extra byte makes the record disagree with the file. The fresh run must use the
             // request's part size, not the record's, which yields the three parts checked below.
             valid.size += 1;
             valid.partSize = 4 * 102400;
             return Sealed(valid);
         }},
    };
    const std::string content = MakeContent(kFileSize, 5);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "record-" + std::to_string(i);
        const std::string path = WriteFile(key, content);
        const UploadObjectRequest request = Request(path, key);
        // The record is written before each run under the name that run will look for.
        std::ofstream(RecordPath(path, key)) << cases[i].text(RecordFor(request, "no-such-upload"));
        mEmulator->ClearRequestLog();

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(request);
        ASSERT_TRUE(outcome.isSuccess()) << cases[i].name << ": " << outcome.error().Code();
        // For every case: no listing, one new initiation, all three parts sent, and the record
        // gone afterwards.
        EXPECT_TRUE(Requests("ListParts").empty()) << cases[i].name;
        EXPECT_EQ(Requests("InitiateMultipartUpload").size(), 1u) << cases[i].name;
        EXPECT_EQ(SucceededParts("UploadPart"), (std::multiset<int>{1, 2, 3})) << cases[i].name;
        ExpectObject(key, content);
        EXPECT_FALSE(FileExists(RecordPath(path, key))) << cases[i].name;
    }
}

TEST_F(ResumableUploadTest, UploadIdUnknownToTheServiceStartsAfresh)
{
    const std::string content = MakeContent(kFileSize, 6);
    const std::string path = WriteFile("forgotten.bin", content);
    const UploadObjectRequest request = Request(path, "forgotten.bin");
    // A validly sealed record naming an upload id the service does not know.
    ASSERT_TRUE(WriteSealedRecord(RecordFor(request, "aborted-long-ago").ToJson(), RecordPath(path, "forgotten.bin"),
                                  L""));

    const PutObjectOutcome outcome = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(outcome.isSuccess()) << outcome.error().Code();
    ExpectUnknownUploadReplaced();
    ExpectObject("forgotten.bin", content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableUploadTest, WrongPartCrcIsCaughtAndTheNextRunSucceeds)
{
    struct CrcCase
    {
        bool clientCrc;
        const char* firstCode;
        bool recordKept;
    };
    const std::string content = MakeContent(kFileSize, 8);
    // With client CRC on, the run fails with the client's code and keeps its record. With it off,
    // the run fails with CrcCheckError and the record is removed.
    for (const CrcCase& c : {CrcCase{true, "ClientError:100001", true}, CrcCase{false, "CrcCheckError", false}}) {
        const std::string key = std::string("crc-") + (c.clientCrc ? "client" : "service");
        const std::string path = WriteFile(key, content);
        mClient = MakeClient(c.clientCrc);
        mEmulator->ClearFaultRules();
        // Part 2 is answered with a wrong CRC-64.
        AddRule("UploadPart", 2, FaultAction::WrongCrc64);

        const PutObjectOutcome first = mClient->ResumableUploadObject(Request(path, key, 1));
        EXPECT_EQ(first.error().Code(), c.firstCode) << key;
        EXPECT_EQ(FileExists(RecordPath(path, key)), c.recordKept) << key;

        const PutObjectOutcome second = mClient->ResumableUploadObject(Request(path, key, 1));
        ASSERT_TRUE(second.isSuccess()) << key << ": " << second.error().Code();
        ExpectObject(key, content);
    }
}

// Once a part has failed for good the run's outcome is decided: no new part
// starts, and the run reports that part's error.
TEST_F(ResumableUploadTest, APartFailedForGoodEndsTheRunWithItsError)
{
    const std::string content = MakeContent(kFivePartSize, 13);
    for (const PartFailureCase& c : PartFailureCases()) {
        SCOPED_TRACE(c.name);
        // The failing-part client replaces the fixture's client for this case.
        mClient = FailPartsForGood("UploadPart", c);
        const std::string key = std::string(c.name) + ".bin";
        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(WriteFile(key, content), key, c.threads));
        ExpectEndedByTheFailedPart("UploadPart", c, outcome.isSuccess(), outcome.error());
        EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
    }
}

TEST_F(ResumableUploadTest, ConnectionLostAfterTheBodyHealsWithoutRetries)
{
    struct LossCase
    {
        const char* key;
        const char* operation;
        int partNumber;
        FaultAction action;
        int secondStatus;
    };
    // One thread, so that the request goes out on a connection kept from the
    // one before, which is the case libcurl sends again by itself.
    const std::string content = MakeContent(kFileSize, 10);
    // The part case cuts part 2's connection; the answer case loses the completion's answer. Both
    // use closeAfterBytes = kPartSize.
    for (const LossCase& c : {LossCase{"part-lost", "UploadPart", 2, FaultAction::CloseConnection, 200},
                              LossCase{"answer-lost", "CompleteMultipartUpload", 0, FaultAction::LoseAnswer, 404}}) {
        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();
        AddRule(c.operation, c.partNumber, c.action, [](FaultRule& rule) { rule.closeAfterBytes = kPartSize; });

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(WriteFile(c.key, content), c.key, 1));
        ASSERT_TRUE(outcome.isSuccess()) << c.key << ": " << outcome.error().Code() << " " << outcome.error().Message();
        ExpectObject(c.key, content);
        EXPECT_EQ(outcome.result().CRC64(), ComputeCrc64(0, content.data(), content.size())) << c.key;
        EXPECT_FALSE(outcome.result().ETag().empty()) << c.key;
        EXPECT_TRUE(CheckpointFiles().empty()) << c.key;

        // The part case has four UploadPart requests (parts 1 and 3, plus two sends of part 2);
        // the answer case has two completions.
        ASSERT_TRUE(AwaitRequests(c.operation, c.partNumber == 0 ? 2 : 4)) << c.key;
        std::vector<YssEmulator::LoggedRequest> sent;
        for (const auto& request : Requests(c.operation)) {
            if (request.partNumber == c.partNumber) {
                sent.push_back(request);
            }
        }
        ASSERT_EQ(sent.size(), 2u) << c.key;
        // The first send is logged with status 0. The second is answered 200 for the part, or 404
        // for the completion, whose upload was already finished; the run still succeeds.
        EXPECT_EQ(sent[0].status, 0) << c.key;
        EXPECT_EQ(sent[1].status, c.secondStatus) << c.key;
        // The second send carried as many body bytes as the first.
        EXPECT_EQ(sent[1].bodyBytes, sent[0].bodyBytes) << c.key;
    }
}

TEST_F(ResumableUploadTest, LostCompletionAnswerNeverPassesOffAnotherObject)
{
    const std::string content = MakeContent(kFileSize, 11);
    const std::string path = WriteFile("replaced.bin", content);
    // As long as the file, so that only the CRC-64 tells them apart.
    const std::string other = MakeContent(kFileSize, 12);
    // The first completion's answer is lost.
    AddRule("CompleteMultipartUpload", 0, FaultAction::LoseAnswer);
    // Between the lost answer and the completion sent again, someone else
    // stores other bytes under the key.
    AddRule("CompleteMultipartUpload", 0, FaultAction::Hook, [this, &other](FaultRule& rule) {
        rule.skip = 1;
        rule.hook = [this, &other](const FaultContext&) { mEmulator->PutObject(kBucket, "replaced.bin", other); };
    });

    const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(path, "replaced.bin", 1));
    // The run fails rather than reporting the other bytes as its object, which stay under the key.
    EXPECT_EQ(outcome.error().Code(), "NoSuchUpload");
    ExpectStored("replaced.bin", other);
}

// The file changes under a running upload when the service sees one of its
// requests (before that request's body is read): the run stops at once, is
// never completed, and, for a multipart upload, keeps its record, which the
// next run finds stale, so that it starts afresh and stores the file as it is.
TEST_F(ResumableUploadTest, FileChangedDuringTheUploadFailsAtOnceAndTheNextRunStartsAfresh)
{
    enum class Edit
    {
        Cut,
        Rewrite,
        // Size and modification time as they were: only the status-change
        // time, or the inode, tells.
        RewriteKeepingTimes,
        ReplaceKeepingTimes,
    };
    struct ChangeCase
    {
        const char* key;
        std::size_t size;
        const char* operation;
        int partNumber;
        // Requests of the operation that move the file's bytes, as sent.
        const char* sender;
        std::size_t sent;
        // The file afterwards, and how it came to be.
        std::size_t newSize;
        Edit edit;
    };
    // The sent column counts the requests that moved the file's bytes. A change at initiation
    // allows no part; a change at part 2 allows parts 1 and 2; a change at the single put allows
    // that one put.
    const std::vector<ChangeCase> cases = {
        {"cut-before-any-part", 4 * kPartSize, "InitiateMultipartUpload", 0, "UploadPart", 0, kPartSize / 2, Edit::Cut},
        {"cut-halfway", 4 * kPartSize, "UploadPart", 2, "UploadPart", 2, kPartSize + 500, Edit::Cut},
        {"rewritten-in-place", 4 * kPartSize, "UploadPart", 2, "UploadPart", 2, 4 * kPartSize, Edit::Rewrite},
        {"rewritten-times-kept", 4 * kPartSize, "UploadPart", 2, "UploadPart", 2, 4 * kPartSize,
         Edit::RewriteKeepingTimes},
        {"replaced-times-kept", 4 * kPartSize, "UploadPart", 2, "UploadPart", 2, 4 * kPartSize,
         Edit::ReplaceKeepingTimes},
        {"one-put-cut", kPartSize, "PutObject", 0, "PutObject", 1, kPartSize / 3, Edit::Cut},
    };
    // Retries on: a body cut short must not be sent again.
    mClient = MakeClient(true, std::make_shared<DefaultRetryStrategy>(0, 3));
    for (const ChangeCase& c : cases) {
        const std::string path = WriteFile(c.key, MakeContent(c.size, 15));
        // A cut keeps a prefix of the original bytes; every other edit writes new content of the
        // new size.
        const std::string changed =
            c.edit == Edit::Cut ? ReadFile(path).substr(0, c.newSize) : MakeContent(c.newSize, 16);
        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();
        // path, changed and c are captured by value, because the hook runs later inside the
        // service.
        AddRule(c.operation, c.partNumber, FaultAction::Hook, [path, changed, c](FaultRule& rule) {
            rule.hook = [path, changed, c](const FaultContext&) {
                switch (c.edit) {
                case Edit::Cut:
                    // An ASSERT here returns only from the hook.
                    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.newSize)), 0);
                    break;
                case Edit::Rewrite:
                    EXPECT_TRUE(KuvTest::RewriteInPlace(path, changed));
                    break;
                case Edit::RewriteKeepingTimes:
                    EXPECT_TRUE(KuvTest::RewriteKeepingTimes(path, changed));
                    break;
                case Edit::ReplaceKeepingTimes:
                    EXPECT_TRUE(KuvTest::ReplaceKeepingTimes(path, changed));
                    break;
                }
            };
        });
        // Only files larger than one part go multipart.
        const bool multipart = c.size > kPartSize;

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(path, c.key, 1));
        EXPECT_EQ(outcome.error().Code(), "FileChangedError") << c.key;
        EXPECT_EQ(outcome.error().Message(), UploadFileWatch::ChangedError().Message()) << c.key;
        ASSERT_TRUE(AwaitRequests(c.sender, c.sent)) << c.key;
        EXPECT_EQ(Requests(c.sender).size(), c.sent) << c.key;
        EXPECT_TRUE(Requests("CompleteMultipartUpload").empty()) << c.key;
        // Only the multipart run keeps its record.
        EXPECT_EQ(FileExists(RecordPath(path, c.key)), multipart) << c.key;
        if (multipart) {
            EXPECT_FALSE(mEmulator->ReadObject(kBucket, c.key).has_value()) << c.key;
        }

        mEmulator->ClearRequestLog();
        const PutObjectOutcome next = mClient->ResumableUploadObject(Request(path, c.key, 1));
        ASSERT_TRUE(next.isSuccess()) << c.key << ": " << next.error().Code() << " " << next.error().Message();
        ExpectObject(c.key, changed);
        // A changed file still larger than one part gets a fresh multipart run: no listing, one
        // initiation, record removed. The cuts to a half or a third of a part go as a single put
        // instead.
        if (c.newSize > kPartSize) {
            EXPECT_TRUE(Requests("ListParts").empty()) << c.key;
            EXPECT_EQ(Requests("InitiateMultipartUpload").size(), 1u) << c.key;
            EXPECT_FALSE(FileExists(RecordPath(path, c.key))) << c.key;
        }
    }
}

// A completion answered without a document naming the object (200 without a
// body, or 204) is a success only when the object under the key is the
// upload's; otherwise the run fails and keeps its record.
TEST_F(ResumableUploadTest, EmptyCompletionAnswerIsConfirmedByTheStoredObject)
{
    struct EmptyCase
    {
        const char* key;
        FaultAction action;
        // Someone else's bytes of the same size are under the key when it is looked at.
        bool replaced;
    };
    for (const EmptyCase& c : {EmptyCase{"empty-200", FaultAction::EmptyAnswer, false},
                               EmptyCase{"empty-204", FaultAction::NoContent, false},
                               EmptyCase{"empty-replaced", FaultAction::EmptyAnswer, true}}) {
        const std::string content = MakeContent(kFileSize, 21);
        const std::string other = MakeContent(kFileSize, 22);
        const std::string path = WriteFile(c.key, content);
        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();
        AddRule("CompleteMultipartUpload", 0, c.action);
        if (c.replaced) {
            // The hook on HeadObject stores other bytes of the same size under the key at the
            // moment the run checks it.
            AddRule("HeadObject", 0, FaultAction::Hook, [this, &c, &other](FaultRule& rule) {
                rule.hook = [this, &c, &other](const FaultContext&) { mEmulator->PutObject(kBucket, c.key, other); };
            });
        }

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(path, c.key));
        // Exactly one HeadObject is sent in every case.
        EXPECT_EQ(Requests("HeadObject").size(), 1u) << c.key;
        if (c.replaced) {
            // When the object is not the upload's, the run fails and keeps its record; the success
            // checks are skipped.
            EXPECT_EQ(outcome.error().Code(), "CompleteMultipartUploadError") << c.key;
            EXPECT_FALSE(outcome.error().Message().empty()) << c.key;
            EXPECT_TRUE(FileExists(RecordPath(path, c.key))) << c.key;
            continue;
        }
        ASSERT_TRUE(outcome.isSuccess()) << c.key << ": " << outcome.error().Code();
        ExpectObject(c.key, content);
        EXPECT_EQ(outcome.result().CRC64(), ComputeCrc64(0, content.data(), content.size())) << c.key;
        EXPECT_TRUE(CheckpointFiles().empty()) << c.key;
    }
}

// An initiation answered without an upload id names no upload: nothing is
// sent under it and no record keeps it.
TEST_F(ResumableUploadTest, InitiateAnswerWithoutUploadIdSendsNoPart)
{
    const std::string path = WriteFile("no-id.bin", MakeContent(kFileSize, 23));
    // The answer has no upload id member in one case and an empty one in the other.
    for (const FaultAction action : {FaultAction::NoUploadId, FaultAction::EmptyUploadId}) {
        mEmulator->ClearFaultRules();
        AddRule("InitiateMultipartUpload", 0, action);

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(path, "no-id.bin"));
        EXPECT_EQ(outcome.error().Code(), "InitiateMultipartUploadError");
        EXPECT_FALSE(outcome.error().Message().empty());
        EXPECT_TRUE(Requests("UploadPart").empty());
        EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
        // Nothing was recorded for an upload that never got an id.
        EXPECT_TRUE(CheckpointFiles().empty());
    }
}

// A CRC-64 the service leaves out is unknown, not 0: the upload is checked on
// what the service does give, and a wrong one is still caught.
TEST_F(ResumableUploadTest, AnswersWithoutCrc64AreCheckedOnWhatTheServiceGives)
{
    struct CrcCase
    {
        const char* key;
        // Operations answered without the header ("" for every one) and with a wrong one.
        const char* withoutCrc;
        const char* wrongCrc;
        const char* code;
    };
    // Part CRCs left out; every CRC left out; part CRCs left out and a wrong CRC on the
    // completion.
    for (const CrcCase& c : {CrcCase{"no-part-crc", "UploadPart", "", ""},
                             CrcCase{"no-crc-at-all", "", "", ""},
                             CrcCase{"no-part-crc-wrong-object", "UploadPart", "CompleteMultipartUpload",
                                     "CrcCheckError"}}) {
        const std::string content = MakeContent(kFileSize, 24);
        const std::string path = WriteFile(c.key, content);
        mEmulator->ClearFaultRules();
        // count -1 is the setting used here for a header that stays out.
        AddRule(c.withoutCrc, 0, FaultAction::NoCrc64, [](FaultRule& rule) { rule.count = -1; });
        // The wrong-CRC rule is added only when an operation is named.
        if (*c.wrongCrc != '\0') {
            AddRule(c.wrongCrc, 0, FaultAction::WrongCrc64);
        }

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(path, c.key));
        // A named code means the run must fail with it, even though the part answers gave no
        // CRC-64.
        if (*c.code != '\0') {
            EXPECT_EQ(outcome.error().Code(), c.code) << c.key;
            continue;
        }
        ASSERT_TRUE(outcome.isSuccess()) << c.key << ": " << outcome.error().Code();
        ExpectObject(c.key, content);
        EXPECT_TRUE(CheckpointFiles().empty()) << c.key;
    }
}

// Every answer to the completion lost: the service stored the object, the run
// failed and kept its record. The next run finds the upload gone and, when the
// object under the key is the file's, ends in success without sending a byte;
// when someone else's bytes are there, it starts afresh.
TEST_F(ResumableUploadTest, UploadCompletedWhileItsAnswerWasLostIsFoundOnResume)
{
    for (const bool replaced : {false, true}) {
        const std::string key = replaced ? "completed-replaced" : "completed";
        const std::string content = MakeContent(kFileSize, 25);
        const std::string path = WriteFile(key, content);
        mEmulator->ClearFaultRules();
        // Every completion answer is lost, so the run fails even though the service stored the
        // object.
        AddRule("CompleteMultipartUpload", 0, FaultAction::LoseAnswer, [](FaultRule& rule) { rule.count = -1; });

        const PutObjectOutcome first = mClient->ResumableUploadObject(Request(path, key, 1));
        ASSERT_FALSE(first.isSuccess()) << key;
        ExpectObject(key, content);
        ASSERT_TRUE(FileExists(RecordPath(path, key))) << key;
        if (replaced) {
            // Other bytes of the same size replace the object, so only the CRC-64 shows the
            // difference.
            mEmulator->PutObject(kBucket, key, MakeContent(kFileSize, 26));
        }
        mEmulator->ClearFaultRules();
        mEmulator->ClearRequestLog();

        const PutObjectOutcome next = mClient->ResumableUploadObject(Request(path, key, 1));
        ASSERT_TRUE(next.isSuccess()) << key << ": " << next.error().Code() << " " << next.error().Message();
        ExpectObject(key, content);
        EXPECT_TRUE(CheckpointFiles().empty()) << key;
        // A replaced object means a fresh run (one initiation and three parts); otherwise nothing
        // is sent.
        EXPECT_EQ(Requests("InitiateMultipartUpload").size(), replaced ? 1u : 0u) << key;
        EXPECT_EQ(Requests("UploadPart").size(), replaced ? 3u : 0u) << key;
        if (!replaced) {
            // The success reports the file's own CRC-64, with no completion sent.
            EXPECT_EQ(next.result().CRC64(), ComputeCrc64(0, content.data(), content.size()));
            EXPECT_TRUE(Requests("CompleteMultipartUpload").empty());
        }
    }
}

// An uploader that takes the file for a larger one than it is.
class OversizedUploader : public ResumableUploader
{
public:
    OversizedUploader(const UploadObjectRequest& request, const YssClientImpl* client, std::uint64_t size)
        : ResumableUploader(request, client)
    {
        // Set after the base constructor, so the later validation sees the given size instead of
        // the file's.
        mObjectSize = size;
    }
};

TEST_F(ResumableUploadTest, ObjectBeyondTenThousandLargestPartsIsRefusedBeforeAnyRequest)
{
    const std::string path = WriteFile("huge.bin", MakeContent(kFileSize, 27));
    const UploadObjectRequest request = Request(path, "huge.bin");
    // One byte beyond MaxPartCount parts of MaxPartSize, and 60 << 40 bytes (60 TiB).
    for (const std::uint64_t size : {MaxPartCount * MaxPartSize + 1, std::uint64_t{60} << 40}) {
        OversizedUploader uploader(request, mClient.get(), size);
        const PutObjectOutcome outcome = uploader.Upload();
        EXPECT_EQ(outcome.error().Code(), "ValidateError") << size;
        EXPECT_NE(outcome.error().Message().find("larger than 10000 parts of 5 GiB"), std::string::npos)
            << outcome.error().Message();
    }
    // Refused before any request is logged and before any record is written.
    EXPECT_TRUE(mEmulator->RequestLog().empty());
    EXPECT_TRUE(CheckpointFiles().empty());
}

TEST_F(ResumableUploadTest, CredentialExpiryReachesTheCallerUnchanged)
{
    const std::string content = MakeContent(kFileSize, 9);
    for (const char* code : {"SecurityTokenExpired", "InvalidAccessKeyId"}) {
        const std::string key = std::string("expiry-") + code;
        const std::string path = WriteFile(key, content);
        mEmulator->ClearFaultRules();
        // Part 2 is answered 403 with the given code and message.
        AddRule("UploadPart", 2, FaultAction::Error, [code](FaultRule& rule) {
            rule.status = 403;
            rule.code = code;
            rule.message = std::string("Credential trouble: ") + code;
        });

        const PutObjectOutcome outcome = mClient->ResumableUploadObject(Request(path, key, 1));
        // Code and message reach the caller unchanged, with the service's request id; the record
        // stays for a later run.
        EXPECT_EQ(outcome.error().Code(), code);
        EXPECT_EQ(outcome.error().Message(), std::string("Credential trouble: ") + code);
        EXPECT_FALSE(outcome.error().RequestId().empty());
        EXPECT_TRUE(FileExists(RecordPath(path, key))) << code;
    }
}

TEST_F(ResumableUploadTest, WidePathsLiveAsUtf8OnDisk)
{
    const std::string content = MakeContent(kFileSize, 11);
    // The file name and the checkpoint folder below contain non-ASCII UTF-8 bytes.
    const std::string path = WriteFile("vid\xc3\xa9o-\xe4\xb8\xad.bin", content);
    const std::string checkpointDir = mCheckpointDir + "/\xc3\xa9t\xc3\xa9";
    std::filesystem::create_directory(checkpointDir);
    // The request gets wide strings converted from those UTF-8 paths.
    const UploadObjectRequest request(kBucket, "wide.bin", Utf8ToWide(path), Utf8ToWide(checkpointDir), kPartSize, 1);
    AddRule("UploadPart", 2, FaultAction::Hook, [this](FaultRule& rule) { rule.hook = PauseHook(); });

    EXPECT_EQ(mClient->ResumableUploadObject(request).error().Code(), "ClientError:100002");
    // The record is found under the UTF-8 folder, named from the UTF-8 path, so the wide paths
    // were written to disk as UTF-8.
    EXPECT_TRUE(FileExists(checkpointDir + "/" + CheckpointFileName(path, ObjectUrl("wide.bin"))));
    mClient->EnableRequest();
    const PutObjectOutcome resumed = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    // One initiation across both runs, so the resume reused the paused upload.
    EXPECT_EQ(Requests("InitiateMultipartUpload").size(), 1u);
    ExpectObject("wide.bin", content);
}

TEST_F(ResumableUploadTest, WithoutCheckpointDirectoryNoRecordIsWritten)
{
    const std::string content = MakeContent(kFileSize, 10);
    const std::string path = WriteFile("plain.bin", content);
    // An empty checkpoint folder means no record is written.
    const UploadObjectRequest request(kBucket, "plain.bin", path, "", kPartSize, 2);
    AddRule("UploadPart", 2, FaultAction::Error, [](FaultRule& rule) { rule.status = 503; rule.code = "SlowDown"; });

    EXPECT_EQ(mClient->ResumableUploadObject(request).error().Code(), "SlowDown");
    EXPECT_TRUE(CheckpointFiles().empty());
    const PutObjectOutcome again = mClient->ResumableUploadObject(request);
    ASSERT_TRUE(again.isSuccess()) << again.error().Code();
    // With nothing to resume from, the second run initiates a new upload, making two in all.
    EXPECT_EQ(Requests("InitiateMultipartUpload").size(), 2u);
    ExpectObject("plain.bin", content);
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
