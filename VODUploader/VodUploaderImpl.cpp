/*
 * Implements the uploader. On the caller's thread it decodes the credential and address, builds
 * the storage client and an idle worker thread, and records the file's size and part size. Start
 * and the two resume calls then post an UploadTask to that thread. The task runs one resumable
 * upload through the client with a progress hook. It reports the outcome to the listener as
 * success, token expiry or failure, and stays silent when Pause or Stop disabled requests.
 * mTasksPending keeps the client from being replaced under a queued task, and replacing the client
 * always disables it and joins the thread first.
 */
#include "VODUploader/VodUploaderImpl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "VODUploader/UploadAuthDecoding.h"
#include "VODUploader/UploadLog.h"
#include "platform/Bind.h"
#include "platform/Location.h"
#include "platform/PowerHold.h"
#include "platform/Thread.h"
#include "storage/client/YssClient.h"
#include "storage/foundation/ClientOptions.h"
#include "storage/model/ProgressHook.h"
#include "storage/model/UploadObjectRequest.h"

namespace KuvVodUpload {

namespace {

using QuendalCloud::YSS::ClientOptions;
using QuendalCloud::YSS::YssClient;

constexpr char kUploadThreadName[] = "vod_uploader";

// The object-storage service's global endpoint for accelerated transfer.
constexpr char kAccelerateEndpoint[] = "https://yss-accelerate.quendalcloud.com";
// Set by tests only, to send accelerated uploads to a local emulator.
constexpr char kAccelerateEndpointOverride[] = "KUV_VOD_TEST_ACCELERATE_ENDPOINT";

// Compared whole and case-sensitively against the service's error code; any of these turns a
// failure into OnUploadTokenExpired instead of OnUploadFailed.
constexpr const char* kTokenExpiredCodes[] = {
    "SecurityTokenExpired",
    "InvalidSecurityToken.Expired",
    "InvalidSecurityToken.MismatchWithAccessKey",
    "InvalidAccessKeyId",
};

// The code a request gets once the client's requests are disabled; UploadTask passes it over
// without a callback, because Pause or Stop caused it.
constexpr char kRequestsDisabledCode[] = "ClientError:100002";

// Stands in for the client's outcome when the file's size differs from the size SetFile recorded,
// so the listener hears a failure rather than a success.
QuendalCloud::YSS::YssError FileResizedError()
{
    return QuendalCloud::YSS::YssError("FileChangedError",
                                       "Upload file has changed since it was set: its size is no longer the same.");
}

std::string AccelerateEndpoint()
{
    const char* endpoint = std::getenv(kAccelerateEndpointOverride);
    // An environment value that is set but empty counts as unset.
    return endpoint && *endpoint ? endpoint : kAccelerateEndpoint;
}

ClientOptions UploaderClientOptions()
{
    ClientOptions options;
    // Uploads of large parts over slow links need longer than the defaults.
    options.requestTimeoutMs = 60000;
    options.connectTimeoutMs = 30000;
    options.verifySSL = true;
    return options;
}

// Every field must be non-empty; decoding leaves a field empty for a missing or non-string member,
// so this also rejects unreadable input.
bool IsComplete(const UploadAuthInfo& auth)
{
    return !auth.accessKeyId.empty() && !auth.accessKeySecret.empty() &&
           !auth.securityToken.empty() && !auth.expiration.empty();
}

bool IsComplete(const UploadAddressInfo& address)
{
    return !address.endpoint.empty() && !address.bucket.empty() && !address.fileName.empty();
}

// The credential holds a secret and a token: log lines show only its key id and size.
std::string RedactUploadAuth(const std::string& text, const UploadAuthInfo& auth)
{
    // Example: key id "AK1" and a 120-character credential give "<redacted AccessKeyId=AK1, 120
    // characters>"; with no key id the result is "<redacted 120 characters>".
    std::string redacted = "<redacted";
    if (!auth.accessKeyId.empty()) {
        redacted += " AccessKeyId=" + auth.accessKeyId + ",";
    }
    return redacted + " " + std::to_string(text.size()) + " characters>";
}

std::string ErrorText(int error)
{
    char buffer[256];
    return strerror_r(error, buffer, sizeof(buffer));
}

// -1 with errno set when the path is not a file whose size can be read.
std::int64_t ReadFileSize(const std::string& path)
{
    // Non-blocking so that a FIFO cannot stall the caller.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // errno from the failed open is left for GetFileSize to report.
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    std::int64_t size = -1;
    if (fstat(fd, &status) != 0) {
        size = -1;
    } else if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
    } else {
        // The end offset is the size; for a pipe or socket lseek fails (ESPIPE) and -1 is
        // returned.
        size = lseek(fd, 0, SEEK_END);
    }
    // close may overwrite errno, so the value describing the failure is saved and restored around
    // it.
    const int savedError = errno;
    close(fd);
    errno = savedError;
    return size;
}

} // namespace

VodUploaderImpl::VodUploaderImpl()
    : mListener(nullptr),
      mUploadSucceeded(false),
      mTasksPending(0),
      mYssClient(nullptr),
      mFileSize(0),
      mUploadPartSize(0),
      mFileTooLarge(false),
      mUploadThread(nullptr)
{
    // The process locale stays as the caller set it: wire formats use the classic one.
}

// Disabling requests first makes a running task end quickly, and deleting the thread waits for it,
// so the client is deleted only after no task can use it.
VodUploaderImpl::~VodUploaderImpl()
{
    if (mYssClient) {
        mYssClient->DisableRequest();
    }
    DeleteUploadThread();
    delete mYssClient;
}

bool VodUploaderImpl::InitWithUploadAuth(const char* uploadAuth, const char* uploadAddress,
                                         bool accelerate)
{
    // Refusals here leave the current client, thread and stored credential untouched.
    if (!uploadAuth || !uploadAddress) {
        LogToCallback(LogLevelError,
                      "[uploader] InitWithUploadAuth, the uploadAuth or uploadAddress is empty \r\n");
        return false;
    }
    const UploadAuthInfo authInfo = DecodeUploadAuth(uploadAuth);
    UploadAddressInfo addressInfo = DecodeUploadAddress(uploadAddress);
    // Checked before anything changes, so a bad credential or address never tears down a working
    // client.
    if (!IsComplete(authInfo) || !IsComplete(addressInfo)) {
        LogToCallback(LogLevelError,
                      "[uploader] InitWithUploadAuth, the authInfo or addressInfo is invalid \r\n");
        return false;
    }
    // A queued or running task still uses the current client, so replacing it now is refused.
    if (mTasksPending.load() > 0) {
        LogToCallback(LogLevelError,
                      "[uploader] InitWithUploadAuth, refused while an upload task is queued or running \r\n");
        return false;
    }
    // Only the endpoint is replaced; the bucket and object key still come from the issued address.
    if (accelerate) {
        addressInfo.endpoint = AccelerateEndpoint();
    }
    // The old client and thread go before the stored credential and address are overwritten.
    RetireClient();
    LogToCallback(LogLevelInfo,
                  "[uploader] InitWithUploadAuth, uploadAuth:%s, uploadAddress:%s, accelerate:%d \r\n",
                  RedactUploadAuth(uploadAuth, authInfo).c_str(), uploadAddress, accelerate ? 1 : 0);
    // CreateClient reads these members, so both must be stored before it runs.
    mAuthInfo = authInfo;
    mAddressInfo = addressInfo;
    CreateClient();
    // The thread is created but not started; PostUploadTask starts it on first use.
    EnsureUploadThread();
    return true;
}

void VodUploaderImpl::SetListener(IVODUploadListener* listener)
{
    mListener.store(listener);
}

bool VodUploaderImpl::SetFile(const wchar_t* filePath)
{
    // A refused file leaves no file set: Start must not upload one the caller
    // set before.
    mFilePath.clear();
    // Cleared before any check, so every refusal below leaves the uploader with no file.
    mFileSize = 0;
    mUploadPartSize = 0;
    mFileTooLarge = false;
    if (!filePath || !*filePath) {
        LogToCallback(LogLevelError, "[uploader] SetFile, the filePath is empty \r\n");
        return false;
    }
    const std::wstring path(filePath);
    const std::int64_t fileSize = GetFileSize(path);
    // GetFileSize returns 0 for an unreadable path as well as an empty file, so both are refused
    // with the same log line.
    if (fileSize == 0) {
        LogToCallback(LogLevelError, "[uploader] SetFile, the fileSize is 0 \r\n");
        return false;
    }
    // mFileTooLarge lets a later Start report this reason rather than a missing file.
    if (fileSize > kMaxFileSize) {
        LogToCallback(LogLevelError, "[uploader] SetFile, the fileSize is bigger than max \r\n");
        mFileTooLarge = true;
        return false;
    }
    mFilePath = path;
    mFileSize = fileSize;
    // Example: 50,000,000 bytes gives a part size of 1048576.
    mUploadPartSize = GetPartSize(fileSize);
    LogToCallback(LogLevelInfo,
                  "[uploader] SetFile, filePath=%s, fileSize=%lld, mUploadPartSize=%lld \r\n",
                  WideToUtf8Codecvt(mFilePath).c_str(), static_cast<long long>(mFileSize),
                  static_cast<long long>(mUploadPartSize));
    return true;
}

bool VodUploaderImpl::SetCheckpointDir(const wchar_t* checkpointDir)
{
    if (!checkpointDir) {
        LogToCallback(LogLevelError, "[uploader] SetCheckpointDir, the dir is empty \r\n");
        return false;
    }
    mCheckpointDir = checkpointDir;
    LogToCallback(LogLevelInfo, "[uploader] SetCheckpointDir, dir=%s \r\n",
                  WideToUtf8Codecvt(mCheckpointDir).c_str());
    return true;
}

bool VodUploaderImpl::Start()
{
    // A Pause before it must not leave the new task to a client that refuses
    // every request: it would end without telling the listener anything.
    if (mYssClient) {
        // Pause disabled requests; without this the task would fail with the disabled-request code
        // and end silently.
        mYssClient->EnableRequest();
    }
    return PostUploadTask(true);
}

bool VodUploaderImpl::PostUploadTask(bool fresh)
{
    // NotifyFailed here calls the listener synchronously on the caller's thread, before false is
    // returned.
    if (!mYssClient) {
        LogToCallback(LogLevelError, "[uploader] Start, mYssClient is empty \r\n");
        NotifyFailed("UploaderError", "yss client is empty");
        return false;
    }
    LogToCallback(LogLevelInfo, "[uploader] Start, fileToUpload=%s, partSize=%lld, fileSize=%lld \r\n",
                  WideToUtf8Codecvt(mFilePath).c_str(), static_cast<long long>(mUploadPartSize),
                  static_cast<long long>(mFileSize));
    if (mFileTooLarge) {
        NotifyFailed("InvalidFile", "file is larger than the service can hold");
        return false;
    }
    if (mFilePath.empty() || mUploadPartSize == 0 || mFileSize == 0) {
        NotifyFailed("InvalidFile", "file size is 0");
        return false;
    }
    // After Stop the thread is deleted and null, which leads to the "upload thread is empty"
    // failure below.
    if (mUploadThread && !mUploadThread->IsRunning()) {
        mUploadThread->Start();
    }
    base::MessageLoop* loop = mUploadThread ? mUploadThread->GetMessageLoop() : nullptr;
    if (!loop) {
        LogToCallback(LogLevelError, "[uploader] Start, mUploadThread is empty \r\n");
        NotifyFailed("UploaderError", "upload thread is empty");
        return false;
    }
    // Only Start clears the success flag; a resume after a finished upload is skipped by
    // UploadTask.
    if (fresh) {
        mUploadSucceeded.store(false);
    }
    // Counted before posting so that InitWithUploadAuth, run right after this call, sees the task.
    ++mTasksPending;
    loop->PostTask(tracked_objects::Location("KuvVodUpload::VodUploaderImpl::Start", __FILE__,
                                             __LINE__, tracked_objects::GetProgramCounter()),
                   base::Bind(&VodUploaderImpl::UploadTask, this, mFilePath, mAddressInfo.bucket,
                              mAddressInfo.fileName, mCheckpointDir, mUploadPartSize, mFileSize));
    return true;
}

bool VodUploaderImpl::ReservedCall(std::int32_t)
{
    return true;
}

bool VodUploaderImpl::Stop()
{
    LogToCallback(LogLevelInfo, "[uploader] Stop \r\n");
    // A running upload sees its requests refused and ends with the disabled-request code, which
    // gives no callback.
    if (mYssClient) {
        mYssClient->DisableRequest();
    }
    // Waits for the running task to finish; afterwards Start and Resume fail until
    // InitWithUploadAuth or ResumeWithUploadAuth creates a thread again.
    DeleteUploadThread();
    return true;
}

bool VodUploaderImpl::Pause()
{
    LogToCallback(LogLevelInfo, "[uploader] Pause \r\n");
    if (mYssClient) {
        // The thread is kept and this call does not wait, so Resume can post a new task on the
        // same thread.
        mYssClient->DisableRequest();
    }
    return true;
}

bool VodUploaderImpl::Resume()
{
    LogToCallback(LogLevelInfo, "[uploader] Resume \r\n");
    if (mYssClient) {
        mYssClient->EnableRequest();
    }
    return PostUploadTask(false);
}

bool VodUploaderImpl::ResumeWithUploadAuth(const char* uploadAuth)
{
    if (!uploadAuth) {
        LogToCallback(LogLevelError, "[uploader] ResumeWithUploadAuth, uploadAuth is empty \r\n");
        return false;
    }
    const UploadAuthInfo authInfo = DecodeUploadAuth(uploadAuth);
    LogToCallback(LogLevelInfo, "[uploader] ResumeWithUploadAuth, uploadAuth=%s \r\n",
                  RedactUploadAuth(uploadAuth, authInfo).c_str());
    // The stored address must be complete, which holds only after a successful InitWithUploadAuth.
    if (!IsComplete(authInfo) || !IsComplete(mAddressInfo)) {
        LogToCallback(LogLevelError,
                      "[uploader] ResumeWithUploadAuth, authInfo or mAddressInfo is invalid \r\n");
        return false;
    }
    // Joins the old thread, so a task still using the expired credential ends before its client is
    // deleted.
    RetireClient();
    mAuthInfo = authInfo;
    CreateClient();
    EnsureUploadThread();
    // A continuation: the success flag is left as it is, and the resumable upload picks up from
    // the checkpoint.
    return PostUploadTask(false);
}

std::int64_t VodUploaderImpl::GetPartSize(std::int64_t fileSize)
{
    constexpr std::int64_t kMaxParts = 10000;
    constexpr std::int64_t kPartSizes[] = {1048576LL, 10485760LL, 104857600LL, 1048576000LL};
    // Example: 20,000,000,000 bytes exceeds 1048576 × 10000 = 10,485,760,000 but fits 10485760 ×
    // 10000 = 104,857,600,000, so the part size is 10485760.
    for (const std::int64_t partSize : kPartSizes) {
        if (fileSize <= partSize * kMaxParts) {
            return partSize;
        }
    }
    // Only for files above 1048576000 × 10000 bytes.
    return 1073741824LL;
}

bool VodUploaderImpl::IsTokenExpiredCode(const std::string& code)
{
    for (const char* expired : kTokenExpiredCodes) {
        if (code == expired) {
            return true;
        }
    }
    return false;
}

std::int64_t VodUploaderImpl::GetFileSize(const std::wstring& filePath)
{
    const std::string path = WideToUtf8Codecvt(filePath);
    const std::int64_t size = ReadFileSize(path);
    // errno still holds the value ReadFileSize restored after close.
    if (size < 0) {
        const std::string error = ErrorText(errno);
        LogToCallback(LogLevelError, "[uploader] GetFileSize, open file failed, file=%s, error=%s \r\n",
                      path.c_str(), error.c_str());
        return 0;
    }
    return size;
}

void VodUploaderImpl::UploadTask(const std::wstring& filePath, const std::string& bucket,
                                 const std::string& objectKey, const std::wstring& checkpointDir,
                                 std::int64_t partSize, std::int64_t fileSize)
{
    // A task that a Pause and Resume queued behind a successful upload ends here, counting itself
    // done but calling no listener.
    if (mUploadSucceeded.load()) {
        LogToCallback(LogLevelInfo, "[uploader] upload task skipped, the upload already succeeded \r\n");
        TaskDone();
        return;
    }
    // Keeps the system from sleeping while the transfer runs; released at the end on every path
    // that reaches it.
    base::TakePowerHold();
    LogToCallback(LogLevelInfo, "[uploader] upload task begin, disable system hibernate \r\n");

    QuendalCloud::YSS::UploadObjectRequest request(bucket, objectKey, filePath, checkpointDir,
                                                   static_cast<std::uint64_t>(partSize), 1);
    // The hook carries this uploader as user data, which OnTransferProgress casts back.
    request.SetTransferProgress(QuendalCloud::YSS::ProgressHook{&VodUploaderImpl::OnTransferProgress, this});
    // The size SetFile took is the upload's promise: a file emptied or cut since
    // then would be stored as it is now and reported as the file uploaded.
    const bool resized = request.Validate() == 0 && static_cast<std::int64_t>(request.ObjectSize()) != fileSize;
    // The size comparison only runs when the request validates; otherwise the client's own outcome
    // reports the problem.
    const auto outcome = resized ? QuendalCloud::YSS::PutObjectOutcome(FileResizedError())
                                 : mYssClient->ResumableUploadObject(request);

    // The listener may stop and destroy this uploader from its callback: touch
    // no member after it.
    TaskDone();
    if (outcome.isSuccess()) {
        // Set before the callback, so a task already queued behind this one sees it and skips.
        mUploadSucceeded.store(true);
        LogToCallback(LogLevelInfo, "[uploader] ResumableUploadObject successed, requestId=%s \r\n",
                      outcome.result().RequestId().c_str());
        if (IVODUploadListener* listener = mListener.load()) {
            listener->OnUploadSucceed(this);
        }
    } else {
        const auto& error = outcome.error();
        LogToCallback(LogLevelError,
                      "[uploader] ResumableUploadObject failed, host=%s, requestID=%s, code=%s, message=%s \r\n",
                      error.HostId().c_str(), error.RequestId().c_str(), error.Code().c_str(),
                      error.Message().c_str());
        IVODUploadListener* listener = mListener.load();
        // With no listener there is no one to tell; with the disabled-request code Pause or Stop
        // ended the task.
        if (!listener || error.Code() == kRequestsDisabledCode) {
            // Paused or stopped: the caller knows.
        } else if (IsTokenExpiredCode(error.Code())) {
            listener->OnUploadTokenExpired(this);
        } else {
            listener->OnUploadFailed(this, error.Code().c_str(), error.Message().c_str());
        }
    }

    // Only free functions run from here on, so this still works if the listener destroyed the
    // uploader.
    base::ReleasePowerHold();
    LogToCallback(LogLevelInfo, "[uploader] upload task end, enable system hibernate \r\n");
}

void VodUploaderImpl::OnTransferProgress(std::size_t, std::int64_t transferred, std::int64_t total,
                                         void* userData)
{
    // userData is the uploader that UploadTask put in the progress hook.
    auto* uploader = static_cast<VodUploaderImpl*>(userData);
    if (!uploader) {
        return;
    }
    // The listener is read on every call, so a SetListener during the upload takes effect at the
    // next progress report.
    if (IVODUploadListener* listener = uploader->mListener.load()) {
        listener->OnUploadProgress(uploader, transferred, total);
    }
}

void VodUploaderImpl::RetireClient()
{
    // The old task must be gone before its client: it stops at once once
    // requests are disabled, and the join waits for it.
    if (mYssClient) {
        // Without this the join below would wait for a whole upload to finish.
        mYssClient->DisableRequest();
    }
    DeleteUploadThread();
    // Nulled so that a refusal before CreateClient leaves no dangling client.
    delete mYssClient;
    mYssClient = nullptr;
}

void VodUploaderImpl::CreateClient()
{
    // The options set longer request and connect timeouts, and every client uses the current
    // stored endpoint and credential.
    mYssClient = new YssClient(mAddressInfo.endpoint, mAuthInfo.accessKeyId, mAuthInfo.accessKeySecret,
                               mAuthInfo.securityToken, UploaderClientOptions());
}

void VodUploaderImpl::DeleteUploadThread()
{
    // The reset of mTasksPending follows the delete because the join lets running tasks decrement
    // first.
    delete mUploadThread;
    mUploadThread = nullptr;
    // Tasks still queued went with the thread.
    mTasksPending.store(0);
}

void VodUploaderImpl::TaskDone()
{
    // Runs before the listener is called, so a listener that calls InitWithUploadAuth from its
    // callback is not refused because of this task.
    --mTasksPending;
}

void VodUploaderImpl::EnsureUploadThread()
{
    // Keeps an existing thread, so tasks still queued on it are not dropped.
    if (!mUploadThread) {
        mUploadThread = new base::Thread(kUploadThreadName);
    }
}

void VodUploaderImpl::NotifyFailed(const char* code, const char* message)
{
    // No listener means the refusal is known only from the return value and the log.
    if (IVODUploadListener* listener = mListener.load()) {
        listener->OnUploadFailed(this, code, message);
    }
}

} // namespace KuvVodUpload
