#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <json/value.h>

#include "storage/foundation/SdkLog.h"
#include "storage/resumable/CheckpointFile.h"
#include "tests/storage/resumable/ResumableTestBase.h"
#include "tests/support/Gate.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

constexpr std::size_t kThreeParts = 2 * 102400 + 1000;
constexpr std::chrono::seconds kPatience(30);

// Two runs that would share a file: the first is held at its second part
// while the second one tries.
struct Contest
{
    const char* name;
    // The operation of the first run's parts.
    const char* partOperation;
    std::function<bool()> first;
    std::function<YssError()> second;
    // What the second run's failure names.
    std::string shared;
    // The first run's download record, which names its first part before the second run starts.
    std::string downloadRecord;
    std::function<void()> expectFirstResult;
};

class TransferClaimTest : public ResumableTestBase
{
protected:
    // Every regular file of the scratch folder but the service's: its inode and a digest of its bytes.
    std::map<std::string, std::pair<ino_t, std::size_t>> LocalState() const
    {
        std::map<std::string, std::pair<ino_t, std::size_t>> state;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mScratch.Path())) {
            const std::string path = entry.path().string();
            struct stat info {};
            if (path.rfind(ServiceDir(), 0) != 0 && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
                state[path] = {info.st_ino, std::hash<std::string>()(ReadFile(path))};
            }
        }
        return state;
    }

    // Waits until the download record at the path names at least count parts.
    static bool AwaitRecordedParts(const std::string& record, Json::ArrayIndex count)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            Json::Value json;
            if (ReadRecordFile(record, L"", json) == RecordReadStatus::Parsed && json["parts"].size() >= count) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::vector<Contest> Contests() const
    {
        const std::string target = LocalPath("target");
        const std::string first = StoreObject("first", kThreeParts, 1);
        StoreObject("second", kThreeParts, 2);
        const std::string bytes = MakeContent(kThreeParts, 3);
        const std::string file = WriteFile("upload.bin", bytes);
        const auto download = [this, target](const std::string& key) {
            return DownloadObjectRequest(kBucket, key, target, mCheckpointDir, kPartSize, 1);
        };
        const UploadObjectRequest upload(kBucket, "uploaded", file, mCheckpointDir, kPartSize, 1);
        const MultiCopyObjectRequest copy(kBucket, "copied", kBucket, "first", mCheckpointDir, kPartSize, 1);
        return {
            {"another object downloaded into the same target", "GetObject",
             [this, download] { return mClient->ResumableDownloadObject(download("first")).isSuccess(); },
             [this, download] { return mClient->ResumableDownloadObject(download("second")).error(); },
             target + ".temp", CheckpointPath(ObjectUrl("first"), target),
             [this, target, first] {
                 EXPECT_TRUE(ReadFile(target) == first);
                 EXPECT_FALSE(FileExists(target + ".temp"));
             }},
            {"the same file uploaded to the same key", "UploadPart",
             [this, upload] { return mClient->ResumableUploadObject(upload).isSuccess(); },
             [this, upload] { return mClient->ResumableUploadObject(upload).error(); },
             CheckpointPath(file, ObjectUrl("uploaded")), "", [this, bytes] { ExpectStored("uploaded", bytes); }},
            {"the same object copied to the same key", "UploadPartCopy",
             [this, copy] { return mClient->ResumableCopyObject(copy).isSuccess(); },
             [this, copy] { return mClient->ResumableCopyObject(copy).error(); },
             CheckpointPath(ObjectUrl("first"), ObjectUrl("copied")), "",
             [this, first] { ExpectStored("copied", first); }},
        };
    }
};

TEST_F(TransferClaimTest, SecondRunSharingAFileFailsAtOnceAndTouchesNothing)
{
    for (const Contest& c : Contests()) {
        mEmulator->ClearFaultRules();
        KuvTest::Gate held;
        KuvTest::Gate released;
        AddRule(c.partOperation, 0, FaultAction::Hook, [&](FaultRule& rule) {
            rule.skip = 1;
            rule.hook = [&](const FaultContext&) {
                // The first run's files then stay as they are until it goes on.
                if (!c.downloadRecord.empty()) {
                    AwaitRecordedParts(c.downloadRecord, 1);
                }
                held.open();
                released.waitFor(kPatience);
            };
        });
        std::atomic<bool> firstSucceeded(false);
        std::thread first([&] { firstSucceeded = c.first(); });
        if (held.waitFor(kPatience)) {
            const auto before = LocalState();
            const std::size_t logged = mEmulator->RequestLog().size();
            const YssError refused = c.second();
            EXPECT_EQ(refused.Code(), "FileInUseError") << c.name;
            EXPECT_NE(refused.Message().find(c.shared), std::string::npos) << c.name << ": " << refused.Message();
            EXPECT_TRUE(LocalState() == before) << c.name << ": the second run changed a file";
            // At most the copy's look-up of its source, which comes before its record.
            const auto log = mEmulator->RequestLog();
            for (std::size_t i = logged; i < log.size(); ++i) {
                EXPECT_EQ(log[i].operation, "GetObjectMeta") << c.name;
            }
        } else {
            ADD_FAILURE() << c.name << ": the first run never reached its second part";
        }
        released.open();
        first.join();
        EXPECT_TRUE(firstSucceeded) << c.name;
        c.expectFirstResult();
        EXPECT_TRUE(CheckpointFiles().empty()) << c.name;
    }
}

// A download in another process holds its files until it is killed; then
// they are free at once, and its record keeps the parts it had finished.
TEST_F(TransferClaimTest, DownloadOfAnotherProcessHoldsItsFilesUntilItIsKilled)
{
    const std::string content = StoreObject("shared", 6 * kPartSize, 7);
    const std::string target = LocalPath("shared");
    const DownloadObjectRequest request(kBucket, "shared", target, mCheckpointDir, kPartSize, 1);
    const std::string record = CheckpointPath(ObjectUrl("shared"), target);
    KuvTest::Gate held;
    KuvTest::Gate decided;
    std::atomic<bool> recorded(false);
    // The child's fourth part waits until its record names the three before
    // it: a run cut off loses only what its record's last write missed.
    const pid_t child = StartKilledChild(
        [&request](YssClient& client) { return client.ResumableDownloadObject(request).isSuccess(); }, "GetObject",
        [](FaultRule& rule) { rule.skip = 3; },
        [&] {
            recorded = AwaitRecordedParts(record, 3);
            held.open();
            decided.waitFor(kPatience);
        });
    ASSERT_GT(child, 0);
    const bool reached = held.waitFor(kPatience);
    if (reached) {
        const GetObjectOutcome refused = mClient->ResumableDownloadObject(request);
        EXPECT_EQ(refused.error().Code(), "FileInUseError");
        EXPECT_NE(refused.error().Message().find(target + ".temp"), std::string::npos) << refused.error().Message();
    }
    decided.open();
    ExpectKilled(child);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(recorded);
    // The held part is logged once the service has answered the dead child.
    ASSERT_TRUE(AwaitRequests("GetObject", 4));

    mEmulator->ClearFaultRules();
    mEmulator->ClearRequestLog();
    const GetObjectOutcome resumed = mClient->ResumableDownloadObject(request);
    ASSERT_TRUE(resumed.isSuccess()) << resumed.error().Code();
    std::vector<std::string> ranges;
    for (const auto& asked : Requests("GetObject")) {
        ranges.push_back(asked.Header("Range"));
    }
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=307200-409599", "bytes=409600-511999",
                                                "bytes=512000-614399"}));
    EXPECT_TRUE(ReadFile(target) == content);
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"shared"});
    EXPECT_TRUE(CheckpointFiles().empty());
}

// A download that ends before its first part removes the empty temporary file
// it made, and only that one: what stands at the name by then is another run's,
// here the file a download into that name delivered while the first one looked
// its object up.
TEST_F(TransferClaimTest, DownloadRemovesOnlyItsOwnEmptyTemporaryFile)
{
    StoreObject("looked-up", kThreeParts, 1);
    StoreObject("empty", 0, 2);
    const std::string target = LocalPath("target");
    const std::string delivered = target + ".temp";
    std::atomic<bool> deliveredOk(false);
    AddRule("GetObjectMeta", 0, FaultAction::Hook, [&](FaultRule& rule) {
        rule.key = "looked-up";
        rule.hook = [&](const FaultContext&) {
            deliveredOk = mClient->ResumableDownloadObject(DownloadObjectRequest(kBucket, "empty", delivered, "",
                                                                                 kPartSize, 1))
                              .isSuccess();
        };
    });
    AddRule("GetObjectMeta", 0, FaultAction::Error, [](FaultRule& rule) { rule.key = "looked-up"; });
    const GetObjectOutcome failed =
        mClient->ResumableDownloadObject(DownloadObjectRequest(kBucket, "looked-up", target, "", kPartSize, 1));
    EXPECT_EQ(failed.error().Code(), "ServerError:500");
    ASSERT_TRUE(deliveredOk);
    EXPECT_TRUE(FileExists(delivered)) << "the failed download removed another download's file";
    EXPECT_EQ(LocalFiles(), std::vector<std::string>{"target.temp"});

    // With nothing else at the name, the run's own empty file goes with it.
    std::filesystem::remove(delivered);
    mEmulator->ClearFaultRules();
    AddRule("GetObjectMeta", 0, FaultAction::Error);
    EXPECT_FALSE(mClient->ResumableDownloadObject(DownloadObjectRequest(kBucket, "looked-up", target, "", kPartSize,
                                                                        1))
                     .isSuccess());
    EXPECT_TRUE(LocalFiles().empty());
}

std::mutex& WarningLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Warnings()
{
    static std::vector<std::string> lines;
    return lines;
}

void KeepWarning(SdkLogLevel level, const std::string& line)
{
    std::lock_guard<std::mutex> lock(WarningLock());
    if (level == LogLevelWarn) {
        Warnings().push_back(line);
    }
}

std::vector<std::string> WarningsSoFar()
{
    std::lock_guard<std::mutex> lock(WarningLock());
    return Warnings();
}

void ForgetWarnings()
{
    std::lock_guard<std::mutex> lock(WarningLock());
    Warnings().clear();
}

// Root writes into any folder, so a folder stands where a file must go.
TEST_F(TransferClaimTest, RecordThatCannotBeWrittenIsWarnedOfOncePerRunAndTheRunGoesOn)
{
    const std::string content = StoreObject("blocked", 6 * kPartSize, 8);
    const std::string target = LocalPath("blocked");
    const std::string record = CheckpointPath(ObjectUrl("blocked"), target);
    const DownloadObjectRequest request(kBucket, "blocked", target, mCheckpointDir, kPartSize, 3);
    SetSdkLogCallback(&KeepWarning);
    SetSdkLogLevel(LogLevelWarn);
    ForgetWarnings();
    std::filesystem::create_directories(record + "/kept");
    // The last part fails, so the run also writes its record at its end.
    AddRule("GetObject", 0, FaultAction::Error, [](FaultRule& rule) {
        rule.skip = 5;
        rule.status = 503;
    });
    EXPECT_FALSE(mClient->ResumableDownloadObject(request).isSuccess());
    ASSERT_EQ(WarningsSoFar().size(), 1u);
    const std::string warning = WarningsSoFar().front();
    EXPECT_NE(warning.find("[WARN]"), std::string::npos) << warning;
    EXPECT_NE(warning.find(record), std::string::npos) << warning;
    EXPECT_NE(warning.find("Is a directory"), std::string::npos) << warning;

    mEmulator->ClearFaultRules();
    const GetObjectOutcome again = mClient->ResumableDownloadObject(request);
    EXPECT_TRUE(again.isSuccess()) << again.error().Code();
    EXPECT_TRUE(ReadFile(target) == content);
    EXPECT_EQ(WarningsSoFar().size(), 2u) << "one warning a run";
    std::filesystem::remove_all(record);
    EXPECT_TRUE(CheckpointFiles().empty());

    // An upload's record that cannot be claimed is left alone, and said so.
    const std::string bytes = MakeContent(kThreeParts, 9);
    const std::string file = WriteFile("unclaimed.bin", bytes);
    const std::string uploadRecord = CheckpointPath(file, ObjectUrl("unclaimed"));
    std::filesystem::create_directories(uploadRecord + ".lock/kept");
    ForgetWarnings();
    const UploadObjectRequest upload(kBucket, "unclaimed", file, mCheckpointDir, kPartSize, 1);
    EXPECT_TRUE(mClient->ResumableUploadObject(upload).isSuccess());
    ExpectStored("unclaimed", bytes);
    ASSERT_EQ(WarningsSoFar().size(), 1u);
    EXPECT_NE(WarningsSoFar().front().find(uploadRecord), std::string::npos) << WarningsSoFar().front();
    EXPECT_NE(WarningsSoFar().front().find("Is a directory"), std::string::npos) << WarningsSoFar().front();
    SetSdkLogCallback(nullptr);
    SetSdkLogLevel(LogLevelOff);
}

// The record of a download is named after its target, whose temporary file
// the run holds: a lock beside the record that cannot be made takes nothing
// from it. Were the record left alone, a run would start its temporary file
// afresh under a record that still names parts of it; cut off there, it would
// leave those parts to a later run without CRC-64 checks as they now are.
TEST_F(TransferClaimTest, DownloadOwnsItsRecordThroughItsTemporaryFile)
{
    const std::string content = StoreObject("owned", 6 * kPartSize, 10);
    const std::string target = LocalPath("owned");
    const std::string record = CheckpointPath(ObjectUrl("owned"), target);
    const DownloadObjectRequest request(kBucket, "owned", target, mCheckpointDir, kPartSize, 1);
    AddRule("GetObject", 0, FaultAction::Error, [](FaultRule& rule) {
        rule.skip = 5;
        rule.status = 403;
    });
    EXPECT_FALSE(mClient->ResumableDownloadObject(request).isSuccess());
    ASSERT_TRUE(AwaitRecordedParts(record, 5));
    mEmulator->ClearFaultRules();

    std::filesystem::create_directories(record + ".lock/kept");
    const pid_t child = StartKilledChild(
        [&request](YssClient& client) { return client.ResumableDownloadObject(request).isSuccess(); }, "GetObject",
        [](FaultRule&) {});
    ASSERT_GT(child, 0);
    ExpectKilled(child);
    std::filesystem::remove_all(record + ".lock");

    mEmulator->ClearFaultRules();
    mClient = MakeClient(false);
    const GetObjectOutcome last = mClient->ResumableDownloadObject(request);
    ASSERT_TRUE(last.isSuccess()) << last.error().Code();
    EXPECT_TRUE(ReadFile(target) == content);
    EXPECT_TRUE(CheckpointFiles().empty());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
