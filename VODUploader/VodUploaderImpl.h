#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "VODUploader/IVODUploadListener.h"
#include "VODUploader/UploadAddressInfo.h"
#include "VODUploader/UploadAuthInfo.h"
#include "VODUploader/VodUploader.h"

namespace base {
class Thread;
}

namespace QuendalCloud {
namespace YSS {
class YssClient;
}
} // namespace QuendalCloud

namespace KuvVodUpload {

// The library's uploader: one file, one resumable upload into the bucket of an
// upload address, run as a task on the uploader's own thread "vod_uploader".
class VodUploaderImpl : public VodUploader
{
public:
    VodUploaderImpl();
    // Callers stop the uploader first; if not, requests are disabled and the
    // thread is waited for before the client goes.
    ~VodUploaderImpl() override;

    bool InitWithUploadAuth(const char* uploadAuth, const char* uploadAddress,
                            bool accelerate) override;
    void SetListener(IVODUploadListener* listener) override;
    bool SetFile(const wchar_t* filePath) override;
    bool SetCheckpointDir(const wchar_t* checkpointDir) override;
    bool Start() override;
    bool ReservedCall(std::int32_t value) override;
    bool Stop() override;
    bool Pause() override;
    bool Resume() override;
    bool ResumeWithUploadAuth(const char* uploadAuth) override;

    // Part size for a file size: each row's bound is 10000 of its parts.
    static std::int64_t GetPartSize(std::int64_t fileSize);
    // The codes that mean the credential expired or was rejected.
    static bool IsTokenExpiredCode(const std::string& code);
    // 0 (with a log line) when the path is not a readable regular file.
    static std::int64_t GetFileSize(const std::wstring& filePath);

    static constexpr std::int64_t kMaxFileSize = 53656167435468LL;

private:
    // Start posts a fresh upload; Resume continues one and does nothing once it succeeded.
    bool PostUploadTask(bool fresh);
    void UploadTask(const std::wstring& filePath, const std::string& bucket,
                    const std::string& objectKey, const std::wstring& checkpointDir,
                    std::int64_t partSize, std::int64_t fileSize);
    static void OnTransferProgress(std::size_t increment, std::int64_t transferred,
                                   std::int64_t total, void* userData);

    // Disables the client, ends the thread (waiting for its task unless called
    // from it), then deletes the client.
    void RetireClient();
    // A client for the stored endpoint with the stored credential.
    void CreateClient();
    // Waits for the thread's tasks unless called from one of them.
    void DeleteUploadThread();
    void EnsureUploadThread();
    void NotifyFailed(const char* code, const char* message);
    // Called by a task before it tells the listener anything.
    void TaskDone();

    std::atomic<IVODUploadListener*> mListener;
    // Set by a task that succeeded: a task that a quick Pause and Resume queued
    // behind it must not upload the file a second time.
    std::atomic<bool> mUploadSucceeded;
    // Upload tasks posted and not yet past their work; the client may change
    // only while none is.
    std::atomic<int> mTasksPending;
    QuendalCloud::YSS::YssClient* mYssClient;
    UploadAuthInfo mAuthInfo;
    UploadAddressInfo mAddressInfo;
    std::wstring mFilePath;
    std::int64_t mFileSize;
    std::int64_t mUploadPartSize;
    // The last SetFile refused its file as larger than the service holds:
    // Start says so rather than that there is no file.
    bool mFileTooLarge;
    base::Thread* mUploadThread;
    std::wstring mCheckpointDir;
};

} // namespace KuvVodUpload
