/*
 * Tests what a listener may do from inside the uploader's callbacks, and which thread those
 * callbacks arrive on. Each test subclass wraps a RecordingListener override and still records the
 * event. Each test installs its own listener on the fixture's uploader. It waits for the outcome
 * and for the task-end log line, and only then restores or detaches the listener, because the
 * local listener goes out of scope when the test ends.
 */
#include <pthread.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "tests/VODUploader/UploaderFixture.h"

namespace UploaderTest {

namespace {

// Refreshes the credential right inside the expiry callback, on the uploader's thread.
class RefreshingListener : public RecordingListener
{
public:
    explicit RefreshingListener(std::string freshAuth) : mFreshAuth(std::move(freshAuth)) {}
    void OnUploadTokenExpired(KuvVodUpload::VodUploader* uploader) override
    {
        RecordingListener::OnUploadTokenExpired(uploader);
        // The library is called back from inside its own expiry callback; the result is stored so
        // the test can check it after the outcomes have arrived.
        mRefreshed = uploader->ResumeWithUploadAuth(mFreshAuth.c_str());
    }
    // This is atomic because it is written on the uploader's thread and read by the test thread.
    std::atomic<bool> mRefreshed{false};

private:
    std::string mFreshAuth;
};

// Stops and destroys its uploader from the failure callback.
class DestroyingListener : public RecordingListener
{
public:
    void OnUploadFailed(KuvVodUpload::VodUploader* uploader, const char* code, const char* message) override
    {
        // The order is stop, detach, destroy, and only then record. Record only compares the
        // now-destroyed pointer against the expected one and never dereferences it.
        uploader->Stop();
        uploader->SetListener(nullptr);
        KuvVodUpload::VodUploader::DestroyVodUploader(uploader);
        RecordingListener::OnUploadFailed(uploader, code, message);
    }
};

// Records the name of every thread a callback arrives on.
class ThreadNamingListener : public RecordingListener
{
public:
    void OnUploadSucceed(KuvVodUpload::VodUploader* uploader) override
    {
        Note();
        RecordingListener::OnUploadSucceed(uploader);
    }
    void OnUploadFailed(KuvVodUpload::VodUploader* uploader, const char* code, const char* message) override
    {
        Note();
        RecordingListener::OnUploadFailed(uploader, code, message);
    }
    void OnUploadProgress(KuvVodUpload::VodUploader* uploader, std::int64_t uploadedBytes,
                          std::int64_t totalBytes) override
    {
        Note();
        RecordingListener::OnUploadProgress(uploader, uploadedBytes, totalBytes);
    }
    void OnUploadTokenExpired(KuvVodUpload::VodUploader* uploader) override
    {
        Note();
        RecordingListener::OnUploadTokenExpired(uploader);
    }
    std::set<std::string> Names()
    {
        std::lock_guard<std::mutex> lock(mNamesMutex);
        return mNames;
    }

private:
    void Note()
    {
        char name[32] = {};
        // The buffer starts zeroed, so if nothing is written an empty name is recorded, which the
        // exact-set check below would catch.
        pthread_getname_np(pthread_self(), name, sizeof(name));
        std::lock_guard<std::mutex> lock(mNamesMutex);
        mNames.insert(name);
    }

    std::mutex mNamesMutex;
    std::set<std::string> mNames;
};

struct NameCase
{
    const char* name;
    // The server's error code; empty for none.
    const char* code;
};

class CallbackThreadNameTest : public UploaderFixture, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(CallbackThreadNameTest, OutcomesAndProgressOfAOnePartFileArriveOnTheUploadersThread)
{
    // An empty code runs the success case; any other code makes the emulator reject every request
    // with it.
    const std::string code = GetParam().code;
    ThreadNamingListener listener;
    listener.Expect(mUploader);
    mUploader->SetListener(&listener);
    if (!code.empty()) {
        RejectEveryRequest(code);
    }
    Prepare(MakeFile("named.mp4", 4096), "video/named.mp4");

    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(listener.WaitForOutcomes(1));
    // Waiting for the task-end line as well means no callback from the task is still running when
    // the listener is swapped out.
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end"));
    // The fixture's listener is put back before the local one is destroyed at the end of the test.
    mUploader->SetListener(&mListener);

    // A set holding exactly one name means every callback arrived on a thread named vod_uploader.
    EXPECT_EQ(listener.Names(), std::set<std::string>{"vod_uploader"});
    // The rejection cases check only the thread and foreign calls, not which outcome arrived.
    if (code.empty()) {
        EXPECT_EQ(listener.Outcomes()[0].outcome, Outcome::Succeeded);
        EXPECT_FALSE(listener.Progress().empty());
    }
    EXPECT_EQ(listener.ForeignCalls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CallbackThreadNameTest,
                         ::testing::Values(NameCase{"Succeeded", ""}, NameCase{"Failed", "AccessDenied"},
                                           NameCase{"Expired", "InvalidAccessKeyId"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // The parameter's name becomes the test name suffix, for example
                             // Outcomes/CallbackThreadNameTest.….
                             return std::string(info.param.name);
                         });

using CallbackThreadTest = UploaderFixture;

TEST_F(CallbackThreadTest, ExpiryCallbackMayResumeWithAFreshCredentialAtOnce)
{
    const TemporaryKey fresh{"STS.ThirdKeyId", "third-secret-M3q", "third-token-P8d"};
    // The emulator must know the fresh key before the resumed upload signs with it.
    mEmulator.AddCredentials(fresh.id, fresh.secret, fresh.token);
    RefreshingListener listener(MakeUploadAuth(fresh));
    listener.Expect(mUploader);
    mUploader->SetListener(&listener);
    ExpireTokenAtPart(2);
    const std::string path = MakeFile("inline.mp4", 3 * kMiB);
    Prepare(path, "video/inline.mp4");

    ASSERT_TRUE(mUploader->Start());
    // Two outcomes and two task-end lines are awaited before the listener is detached, so no
    // callback can reach it after it goes out of scope.
    ASSERT_TRUE(listener.WaitForOutcomes(2));
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end", 2));
    // The uploader is stopped and the listener detached here, because the fixture's TearDown runs
    // after this local listener has been destroyed.
    mUploader->Stop();
    mUploader->SetListener(nullptr);

    const auto outcomes = listener.Outcomes();
    EXPECT_EQ(outcomes[0].outcome, Outcome::TokenExpired);
    EXPECT_EQ(outcomes[1].outcome, Outcome::Succeeded) << outcomes[1].code;
    EXPECT_TRUE(listener.mRefreshed);
    EXPECT_EQ(listener.ForeignCalls(), 0u);
    ExpectStored("video/inline.mp4", path);
    // TearDown checks only the fixture's first key, so the fresh key's secret and token are
    // checked here.
    ExpectNoSecretLogged(fresh);
}

TEST_F(CallbackThreadTest, FailureCallbackMayStopAndDestroyTheUploader)
{
    DestroyingListener listener;
    listener.Expect(mUploader);
    mUploader->SetListener(&listener);
    RejectEveryRequest("AccessDenied");
    Prepare(MakeFile("gone.mp4", 1000), "video/gone.mp4");

    ASSERT_TRUE(mUploader->Start());
    ASSERT_TRUE(listener.WaitForOutcomes(1));
    // The listener destroyed it.
    mUploader = nullptr;
    // The task ends on its own after the callback, touching nothing of the uploader.
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end"));
    // The code was recorded after the uploader was destroyed, so reading it shows the callback
    // kept the library's strings valid until it returned.
    EXPECT_EQ(listener.Outcomes()[0].code, "AccessDenied");
    EXPECT_EQ(listener.ForeignCalls(), 0u);
}

} // namespace

} // namespace UploaderTest
