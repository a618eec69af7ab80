/*
 * Declares the outcome record and the listener that tests install on an uploader. The listener
 * overrides the four reported callbacks and turns the three reserved events into no-ops. It keeps
 * its own mutex and condition variable, so callbacks from library threads and readers on the test
 * thread can meet safely. Subclasses in the tests wrap these overrides to add behaviour, and then
 * call the base version so the event is still recorded.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "VODUploader/VodUploadSdk.h"

namespace UploaderTest {

enum class Outcome { Succeeded, Failed, TokenExpired };

// One delivered outcome. For Succeeded and TokenExpired, the code and message stay empty; for
// Failed, they hold the library's strings.
struct OutcomeEvent
{
    Outcome outcome;
    std::string code;
    std::string message;
};

// Records every callback; callbacks come from the library's threads.
class RecordingListener : public KuvVodUpload::IVODUploadListener
{
public:
    void OnUploadSucceed(KuvVodUpload::VodUploader* uploader) override;
    void OnUploadFailed(KuvVodUpload::VodUploader* uploader, const char* code,
                        const char* message) override;
    void OnUploadProgress(KuvVodUpload::VodUploader* uploader, std::int64_t uploadedBytes,
                          std::int64_t totalBytes) override;
    void OnUploadTokenExpired(KuvVodUpload::VodUploader* uploader) override;
    // The reserved events are accepted and ignored, so they neither count as outcomes nor go
    // through the foreign-uploader check.
    void OnReservedEvent4(KuvVodUpload::VodUploader*, std::int64_t) override {}
    void OnReservedEvent5(KuvVodUpload::VodUploader*) override {}
    void OnReservedEvent6(std::int32_t, std::int32_t) override {}

    // Waits until at least count outcomes arrived; false on time-out.
    bool WaitForOutcomes(size_t count = 1,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));
    std::vector<OutcomeEvent> Outcomes();
    std::vector<std::pair<std::int64_t, std::int64_t>> Progress();
    // Uploaders other than the expected one that called back.
    size_t ForeignCalls();
    void Expect(KuvVodUpload::VodUploader* uploader);

private:
    void Record(KuvVodUpload::VodUploader* uploader, OutcomeEvent event);
    void CheckUploader(KuvVodUpload::VodUploader* uploader);

    std::mutex mMutex;
    std::condition_variable mChanged;
    // This is compared by address only; while it stays null, every callback is counted as foreign.
    KuvVodUpload::VodUploader* mExpected = nullptr;
    size_t mForeignCalls = 0;
    std::vector<OutcomeEvent> mOutcomes;
    // Each entry holds the uploaded and total byte counts, in the order the callbacks arrived.
    std::vector<std::pair<std::int64_t, std::int64_t>> mProgress;
};

} // namespace UploaderTest
