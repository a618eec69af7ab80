/*
 * Implements the listener that tests install on an uploader: each callback is stored under one
 * mutex, so tests on their own thread read consistent copies. Outcome callbacks go through Record,
 * which appends and then wakes WaitForOutcomes. Progress callbacks are stored but wake no one.
 * Every callback first compares its uploader with the one given to Expect and counts mismatches as
 * foreign calls. Expect should therefore be called before the listener is installed.
 */
#include "tests/VODUploader/RecordingListener.h"

namespace UploaderTest {

void RecordingListener::OnUploadSucceed(KuvVodUpload::VodUploader* uploader)
{
    Record(uploader, OutcomeEvent{Outcome::Succeeded, "", ""});
}

void RecordingListener::OnUploadFailed(KuvVodUpload::VodUploader* uploader, const char* code,
                                       const char* message)
{
    // Null strings from the library are stored as "(null)", because building a std::string from a
    // null pointer is undefined.
    Record(uploader, OutcomeEvent{Outcome::Failed, code ? code : "(null)", message ? message : "(null)"});
}

void RecordingListener::OnUploadProgress(KuvVodUpload::VodUploader* uploader,
                                         std::int64_t uploadedBytes, std::int64_t totalBytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The uploader check runs under the same lock as the append, so mExpected and mForeignCalls
    // are read and written only while mMutex is held.
    CheckUploader(uploader);
    mProgress.emplace_back(uploadedBytes, totalBytes);
}

void RecordingListener::OnUploadTokenExpired(KuvVodUpload::VodUploader* uploader)
{
    Record(uploader, OutcomeEvent{Outcome::TokenExpired, "", ""});
}

bool RecordingListener::WaitForOutcomes(size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // If the count has already been reached, it returns true without waiting, so outcomes that
    // arrived before the call are not missed.
    return mChanged.wait_for(lock, timeout, [&] { return mOutcomes.size() >= count; });
}

std::vector<OutcomeEvent> RecordingListener::Outcomes()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOutcomes;
}

std::vector<std::pair<std::int64_t, std::int64_t>> RecordingListener::Progress()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mProgress;
}

size_t RecordingListener::ForeignCalls()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mForeignCalls;
}

void RecordingListener::Expect(KuvVodUpload::VodUploader* uploader)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mExpected = uploader;
}

void RecordingListener::Record(KuvVodUpload::VodUploader* uploader, OutcomeEvent event)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        CheckUploader(uploader);
        mOutcomes.push_back(std::move(event));
    }
    // Only outcomes wake waiters; a test that waits for progress has to poll Progress instead.
    mChanged.notify_all();
}

void RecordingListener::CheckUploader(KuvVodUpload::VodUploader* uploader)
{
    // The pointer is only compared and never dereferenced, so this works even after the uploader
    // has been destroyed. A null mExpected makes every callback foreign.
    if (uploader != mExpected) {
        ++mForeignCalls;
    }
}

} // namespace UploaderTest
