#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/VODUploader/UploaderFixture.h"
#include "tests/support/FileEdits.h"
#include "tests/support/Gate.h"

namespace UploaderTest {

namespace {

using namespace std::chrono_literals;

constexpr char kAccelerateVariable[] = "KUV_VOD_TEST_ACCELERATE_ENDPOINT";
// Nothing listens there: an upload that arrives went to the acceleration endpoint.
constexpr char kDeadEndpoint[] = "http://127.0.0.1:9";

std::set<int> AsSet(const std::vector<int>& parts)
{
    return std::set<int>(parts.begin(), parts.end());
}

// Points the acceleration endpoint at the emulator while it lives.
class AccelerateOverride
{
public:
    explicit AccelerateOverride(const std::string& url) { setenv(kAccelerateVariable, url.c_str(), 1); }
    ~AccelerateOverride() { unsetenv(kAccelerateVariable); }
};

struct SizeCase
{
    const char* name;
    std::int64_t size;
    size_t parts;  // 0: one object upload
};

class UploadSizeTest : public UploaderFixture, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(UploadSizeTest, UploadsTheFileByteForByteWithRisingProgress)
{
    const SizeCase& c = GetParam();
    const std::string path = MakeFile("movie.mp4", c.size);
    Prepare(path, "video/movie.mp4");

    const OutcomeEvent outcome = StartAndWait();
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;
    ExpectStored("video/movie.mp4", path);
    EXPECT_EQ(PartUploads().size(), c.parts);
    EXPECT_EQ(CountOperation("PutObject"), c.parts == 0 ? 1u : 0u);

    const auto progress = mListener.Progress();
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].first, progress[i - 1].first);
    }
    EXPECT_EQ(progress.back().first, c.size);
    EXPECT_EQ(progress.back().second, c.size);
    EXPECT_EQ(mListener.Outcomes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UploadSizeTest,
                         ::testing::Values(SizeCase{"Small", 100 * 1024, 0},
                                           SizeCase{"ExactlyOnePart", kMiB, 0},
                                           SizeCase{"FourParts", 3 * kMiB + kMiB / 2, 4}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

using UploadTest = UploaderFixture;

TEST_F(UploadTest, AccelerateSendsTheUploadToTheAccelerationEndpoint)
{
    AccelerateOverride accelerate(mEmulator.Url());
    const std::string path = MakeFile("fast.mp4", 2 * kMiB);
    Prepare(path, "video/fast.mp4", true, kDeadEndpoint);
    const OutcomeEvent outcome = StartAndWait();
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;
    ExpectStored("video/fast.mp4", path);
    EXPECT_EQ(LogSink::Instance().Count("accelerate:1 \r\n"), 1u);
}

TEST_F(UploadTest, PauseEndsTheTaskSilentlyAndResumeSendsOnlyTheMissingParts)
{
    const std::string path = MakeFile("long.mp4", 5 * kMiB);
    Prepare(path, "video/long.mp4");
    OnPartUpload(3, [this] { mUploader->Pause(); });

    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end"));
    EXPECT_TRUE(mListener.Outcomes().empty());
    EXPECT_EQ(LogSink::Instance().Count("code=ClientError:100002"), 1u);
    EXPECT_FALSE(mEmulator.ReadObject(kBucket, "video/long.mp4").has_value());

    const size_t mark = mEmulator.RequestLog().size();
    ASSERT_TRUE(mUploader->Resume());
    ASSERT_TRUE(mListener.WaitForOutcomes(1));
    ASSERT_EQ(mListener.Outcomes()[0].outcome, Outcome::Succeeded) << mListener.Outcomes()[0].code;
    const std::set<int> resent = AsSet(PartUploads(mark));
    EXPECT_EQ(resent.count(1), 0u);
    EXPECT_EQ(resent.count(2), 0u);
    EXPECT_EQ(resent.count(4), 1u);
    EXPECT_EQ(resent.count(5), 1u);
    EXPECT_EQ(CountOperation("InitiateMultipartUpload"), 1u);
    ExpectStored("video/long.mp4", path);
}

// A Pause while the completion's answer is on its way: the service stored the
// object, the task ends silently, and Resume finds the upload completed instead
// of sending the file again.
TEST_F(UploadTest, PauseDuringTheCompletionAndResumeFindTheStoredObject)
{
    const std::string path = MakeFile("completing.mp4", 3 * kMiB);
    Prepare(path, "video/completing.mp4");
    YssEmulator::FaultRule trickle;
    trickle.operation = "CompleteMultipartUpload";
    trickle.action = YssEmulator::FaultAction::Trickle;
    trickle.delayMs = 50;
    mEmulator.AddFaultRule(trickle);

    ASSERT_TRUE(mUploader->Start());
    // The completion has run once its object is there; its answer is still trickling.
    bool completed = false;
    for (int wait = 0; wait < 3000 && !completed; ++wait) {
        completed = mEmulator.ReadObject(kBucket, "video/completing.mp4").has_value();
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(completed);
    EXPECT_TRUE(mUploader->Pause());
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end"));
    EXPECT_TRUE(mListener.Outcomes().empty());

    const size_t mark = mEmulator.RequestLog().size();
    ASSERT_TRUE(mUploader->Resume());
    ASSERT_TRUE(mListener.WaitForOutcomes(1));
    ASSERT_EQ(mListener.Outcomes()[0].outcome, Outcome::Succeeded) << mListener.Outcomes()[0].code;
    EXPECT_TRUE(PartUploads(mark).empty());
    EXPECT_EQ(CountOperation("InitiateMultipartUpload"), 1u);
    ExpectStored("video/completing.mp4", path);
}

// Every Start that returns true ends in one outcome, whatever Pause came before it.
TEST_F(UploadTest, StartAfterPauseEndsInOneOutcome)
{
    const std::string path = MakeFile("paused.mp4", 3 * kMiB);
    Prepare(path, "video/paused.mp4");

    // Paused before the first Start.
    EXPECT_TRUE(mUploader->Pause());
    const OutcomeEvent first = StartAndWait();
    ASSERT_EQ(first.outcome, Outcome::Succeeded) << first.code << " " << first.message;
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end"));

    // Paused after a finished upload, then started again.
    EXPECT_TRUE(mUploader->Pause());
    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(mListener.WaitForOutcomes(2));
    EXPECT_EQ(mListener.Outcomes()[1].outcome, Outcome::Succeeded) << mListener.Outcomes()[1].code;
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end", 2));
    EXPECT_EQ(mListener.Outcomes().size(), 2u);
    ExpectStored("video/paused.mp4", path);
}

TEST_F(UploadTest, QuickPauseAndResumeFinishTheUploadOnce)
{
    const std::string path = MakeFile("quick.mp4", 3 * kMiB);
    Prepare(path, "video/quick.mp4");
    // Both land while part 2 waits for its answer: the running task never sees
    // the pause and finishes, and the task that Resume posted must not upload again.
    OnPartUpload(2, [this] {
        mUploader->Pause();
        mUploader->Resume();
    });

    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(mListener.WaitForOutcomes(1));
    // Both tasks are over: the second one either skipped or (when the pause
    // was seen in time) did the upload itself.
    const auto tasksOver = [] {
        return LogSink::Instance().Count("[uploader] upload task end") +
               LogSink::Instance().Count("[uploader] upload task skipped");
    };
    for (int i = 0; i < 3000 && tasksOver() < 2; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(tasksOver(), 2u);
    ASSERT_EQ(mListener.Outcomes().size(), 1u);
    EXPECT_EQ(mListener.Outcomes()[0].outcome, Outcome::Succeeded) << mListener.Outcomes()[0].code;
    EXPECT_EQ(CountOperation("InitiateMultipartUpload"), 1u);
    EXPECT_EQ(CountOperation("CompleteMultipartUpload"), 1u);
    ExpectStored("video/quick.mp4", path);
}

TEST_F(UploadTest, StopDuringAnUploadWaitsForTheTaskAndLeavesNoThread)
{
    const std::string path = MakeFile("stop.mp4", 3 * kMiB);
    Prepare(path, "video/stop.mp4");
    const auto hold = HoldPartUpload(2);

    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(hold->entered.waitFor(30s));
    EXPECT_TRUE(mUploader->Stop());
    // Stop returned: the task has ended, without a callback.
    EXPECT_EQ(LogSink::Instance().Count("[uploader] upload task end"), 1u);
    hold->release.open();
    EXPECT_TRUE(mListener.Outcomes().empty());

    EXPECT_FALSE(mUploader->Start());
    ASSERT_EQ(mListener.Outcomes().size(), 1u);
    EXPECT_EQ(mListener.Outcomes()[0].message, "upload thread is empty");
}

struct FileChangeCase
{
    const char* name;
    std::int64_t size;
    // The request at which the file changes: cut to newSize, or written over
    // in place when newSize is the size.
    const char* operation;
    int partNumber;
    std::int64_t newSize;
    // The last part that may be sent; 0 for a file sent as one object.
    int lastPart;
};

class FileChangeTest : public UploaderFixture, public ::testing::WithParamInterface<FileChangeCase>
{
};

// The listener hears of the change as soon as the part on its way ends, not
// after a server's time-out; the checkpoint stays, and the next start (after
// the file is set again when its size changed), seeing the change, stores the
// file as it now is.
TEST_P(FileChangeTest, FileChangedUnderTheUploadFailsItPromptlyAndTheNextStartStoresItAsItIs)
{
    const FileChangeCase& c = GetParam();
    const std::string path = MakeFile("changing.mp4", c.size);
    Prepare(path, "video/changing.mp4");
    auto changed = std::make_shared<KuvTest::Gate>();
    OnRequest(c.operation, c.partNumber, [path, c, changed] {
        if (c.newSize == c.size) {
            EXPECT_TRUE(KuvTest::RewriteInPlace(path, std::string(static_cast<size_t>(c.size), 'R')));
        } else {
            EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(c.newSize)), 0);
        }
        changed->open();
    });

    const OutcomeEvent outcome = StartAndWait();
    // The upload may see the new size before the change's times are set: the
    // next start must not begin on a file still being changed.
    ASSERT_TRUE(changed->waitFor(std::chrono::seconds(30)));
    EXPECT_EQ(outcome.outcome, Outcome::Failed);
    EXPECT_EQ(outcome.code, "FileChangedError");
    EXPECT_EQ(outcome.message, "Upload file has changed since the upload began: it was resized, rewritten or "
                               "replaced.");
    for (const int part : PartUploads()) {
        EXPECT_LE(part, c.lastPart);
    }
    EXPECT_EQ(CountOperation("CompleteMultipartUpload"), 0u);
    const auto records = std::distance(std::filesystem::directory_iterator(mCheckpointDir),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(records, c.lastPart > 0 ? 1 : 0);

    if (c.newSize != c.size) {
        // The size SetFile took no longer holds: the file must be set again.
        EXPECT_EQ(StartAndWait().code, "FileChangedError");
        ASSERT_TRUE(mUploader->SetFile(Widen(path).c_str()));
    }
    const OutcomeEvent next = StartAndWait();
    ASSERT_EQ(next.outcome, Outcome::Succeeded) << next.code << " " << next.message;
    ExpectStored("video/changing.mp4", path);
    EXPECT_EQ(CountOperation("InitiateMultipartUpload"), c.lastPart > 0 ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangeTest,
                         ::testing::Values(FileChangeCase{"CutHalfway", 5 * kMiB, "UploadPart", 3, 5 * kMiB / 2, 3},
                                           FileChangeCase{"RewrittenInPlace", 5 * kMiB, "UploadPart", 3, 5 * kMiB, 3},
                                           FileChangeCase{"OneObjectCut", kMiB / 2, "PutObject", 0, kMiB / 8, 0}),
                         [](const ::testing::TestParamInfo<FileChangeCase>& info) {
                             return std::string(info.param.name);
                         });

// The size SetFile took is the upload's promise: a file emptied (or otherwise
// resized) before Start is a changed file, and nothing is stored.
TEST_F(UploadTest, FileResizedBetweenSetFileAndStartIsReportedAndNotStored)
{
    struct ResizeCase
    {
        const char* name;
        std::int64_t size;
        std::int64_t newSize;
    };
    for (const ResizeCase& c : {ResizeCase{"emptied", 3 * kMiB, 0}, ResizeCase{"cut", 3 * kMiB, kMiB / 2},
                                ResizeCase{"small-grown", kMiB / 2, kMiB / 2 + 1}}) {
        const std::string key = std::string("video/") + c.name + ".mp4";
        const std::string path = MakeFile(std::string(c.name) + ".mp4", c.size);
        Prepare(path, key);
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.newSize)), 0) << c.name;

        const OutcomeEvent outcome = StartAndWait();
        EXPECT_EQ(outcome.outcome, Outcome::Failed) << c.name;
        EXPECT_EQ(outcome.code, "FileChangedError") << c.name;
        EXPECT_FALSE(mEmulator.ReadObject(kBucket, key).has_value()) << c.name;
    }
    EXPECT_EQ(CountOperation("PutObject") + CountOperation("InitiateMultipartUpload"), 0u);
}

struct ErrorCase
{
    const char* code;
    Outcome expected;
};

class ServerErrorTest : public UploaderFixture, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ServerErrorTest, ExpiryCodesAskForAFreshCredentialAndOthersFail)
{
    const ErrorCase& c = GetParam();
    RejectEveryRequest(c.code, "rejected by the test");
    Prepare(MakeFile("e.mp4", 4096), "video/e.mp4");

    const OutcomeEvent outcome = StartAndWait();
    EXPECT_EQ(outcome.outcome, c.expected);
    if (c.expected == Outcome::Failed) {
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, "rejected by the test");
    }
    EXPECT_EQ(LogSink::Instance().Count(std::string("code=") + c.code + ", message=rejected by the test \r\n"),
              1u);
}

INSTANTIATE_TEST_SUITE_P(Codes, ServerErrorTest,
                         ::testing::Values(ErrorCase{"SecurityTokenExpired", Outcome::TokenExpired},
                                           ErrorCase{"InvalidSecurityToken.Expired", Outcome::TokenExpired},
                                           ErrorCase{"InvalidSecurityToken.MismatchWithAccessKey",
                                                     Outcome::TokenExpired},
                                           ErrorCase{"InvalidAccessKeyId", Outcome::TokenExpired},
                                           ErrorCase{"AccessDenied", Outcome::Failed},
                                           ErrorCase{"InvalidSecurityToken", Outcome::Failed},
                                           ErrorCase{"securitytokenexpired", Outcome::Failed}),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                             std::string name = info.param.code;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

class ResumeWithUploadAuthTest : public UploaderFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ResumeWithUploadAuthTest, FreshCredentialContinuesFromTheCheckpoint)
{
    const bool accelerate = GetParam();
    AccelerateOverride override(mEmulator.Url());
    const std::string path = MakeFile("resume.mp4", 4 * kMiB);
    Prepare(path, "video/resume.mp4", accelerate, accelerate ? kDeadEndpoint : "");
    ExpireTokenAtPart(3);

    OutcomeEvent outcome = StartAndWait();
    ASSERT_EQ(outcome.outcome, Outcome::TokenExpired) << outcome.code << " " << outcome.message;
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end"));

    const TemporaryKey fresh{"STS.SecondKeyId", "second-secret-R4y", "second-token-K2v"};
    mEmulator.AddCredentials(fresh.id, fresh.secret, fresh.token);
    const size_t mark = mEmulator.RequestLog().size();
    ASSERT_TRUE(mUploader->ResumeWithUploadAuth(MakeUploadAuth(fresh).c_str()));
    ASSERT_TRUE(mListener.WaitForOutcomes(2));
    outcome = mListener.Outcomes()[1];
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;

    EXPECT_EQ(AsSet(PartUploads(mark)), (std::set<int>{3, 4}));
    EXPECT_EQ(AsSet(PartUploads(mark, fresh.id)), (std::set<int>{3, 4}));
    EXPECT_EQ(CountOperation("InitiateMultipartUpload"), 1u);
    ExpectStored("video/resume.mp4", path);
    EXPECT_EQ(LogSink::Instance().Count("[uploader] ResumeWithUploadAuth, uploadAuth="), 1u);
    ExpectNoSecretLogged(fresh);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, ResumeWithUploadAuthTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Accelerated" : "Direct");
                         });

// A credential refresh while a task still runs must retire the old client and
// thread before anything of them is freed; a second init is refused instead, and
// the running task goes on with the client it has.
class ReplaceWhileRunningTest : public UploaderFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ReplaceWhileRunningTest, OldTaskEndsBeforeItsClientGoes)
{
    const bool refreshCredential = GetParam();
    const std::string path = MakeFile("swap.mp4", 3 * kMiB);
    Prepare(path, "video/swap.mp4");
    const auto hold = HoldPartUpload(2);

    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(hold->entered.waitFor(30s));
    if (refreshCredential) {
        ASSERT_TRUE(mUploader->ResumeWithUploadAuth(MakeUploadAuth(mKey).c_str()));
    } else {
        EXPECT_FALSE(mUploader->InitWithUploadAuth(
            MakeUploadAuth(mKey).c_str(), MakeUploadAddress(mEmulator.Url(), kBucket, "other/swap.mp4").c_str(),
            false));
        bool refusedAsError = false;
        for (const LogLine& line : LogSink::Instance().Lines()) {
            refusedAsError = refusedAsError || (line.level == KuvVodUpload::LogLevelError &&
                                                line.text.find("InitWithUploadAuth, refused") != std::string::npos);
        }
        EXPECT_TRUE(refusedAsError);
    }
    hold->release.open();

    ASSERT_TRUE(mListener.WaitForOutcomes(1));
    EXPECT_EQ(mListener.Outcomes()[0].outcome, Outcome::Succeeded) << mListener.Outcomes()[0].code;
    const std::size_t tasks = refreshCredential ? 2 : 1;
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end", tasks));
    EXPECT_EQ(mListener.Outcomes().size(), 1u);
    EXPECT_EQ(LogSink::Instance().Count("code=ClientError:100002"), tasks - 1);
    ExpectStored("video/swap.mp4", path);
}

INSTANTIATE_TEST_SUITE_P(Operations, ReplaceWhileRunningTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ResumeWithUploadAuth" : "InitWithUploadAuth");
                         });

} // namespace

} // namespace UploaderTest
