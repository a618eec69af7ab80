/*
 * Owns the start and stop sequence of one emulator. Start checks the configured bucket names,
 * picks the data directory, opens the store, creates the buckets, restarts the dispatcher and
 * starts listening. Once the directory exists, each later failure removes it if it is temporary.
 * Stop runs the dispatcher's stop, then the server's stop, then the thread join, and then removes
 * the temporary directory.
 */
#include "tools/emulator/EmulatorCore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tools/emulator/BucketOperations.h"
#include "tools/emulator/HttpServer.h"
#include "tools/emulator/RequestDispatcher.h"

namespace YssEmulator {

EmulatorCore::EmulatorCore(EmulatorOptions options)
    : mOptions(std::move(options)), mClock(mOptions.clockOffsetSeconds), mListPartsPageSize(mOptions.listPartsPageSize),
      mSelectFrameSize(mOptions.selectFrameSize)
{
    // Credentials from the options are accepted from construction, before Start.
    for (const Credential &credential : mOptions.credentials) mAuthenticator.AddCredentials(credential);
    // The dispatcher is built once and kept across restarts, together with the member services it
    // works on.
    mDispatcher.reset(new RequestDispatcher(RequestDispatcher::Services{
        mStore, mAuthenticator, mFaults, mLog, mClock, mListPartsPageSize, mSelectFrameSize, mOptions.virtualHostSuffix}));
}

EmulatorCore::~EmulatorCore() { Stop(); }

bool EmulatorCore::PrepareDataDir()
{
    // An empty dataDir means a fresh temporary directory; a given directory is used as it is and
    // never removed.
    mTemporaryDir = mOptions.dataDir.empty();
    if (!mTemporaryDir) {
        mDataDir = mOptions.dataDir;
        return true;
    }
    const char *base = std::getenv("TMPDIR");
    // TMPDIR is used only when it is set and non-empty. mkdtemp replaces the XXXXXX in place, so
    // it needs the writable, NUL-terminated copy below.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/yss-emulator-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    if (!mkdtemp(path.data())) {
        mError = "cannot create a temporary data directory from " + pattern;
        return false;
    }
    mDataDir = path.data();
    return true;
}

void EmulatorCore::RemoveTemporaryDir()
{
    // Only a directory this object created is removed, and clearing the path makes a second call
    // do nothing.
    if (!mTemporaryDir || mDataDir.empty()) return;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(mDataDir, ec);
    mDataDir.clear();
}

bool EmulatorCore::ConfiguredBucketsValid()
{
    // A name like "../.." would put the bucket's folder outside the data directory.
    for (const std::string &name : mOptions.buckets) {
        if (!IsValidBucketName(name)) {
            mError = "invalid bucket name \"" + name + "\"";
            return false;
        }
    }
    return true;
}

void EmulatorCore::CreateConfiguredBuckets()
{
    // New buckets are owned by the first configured access key, or by no one when there are none.
    std::string owner = mOptions.credentials.empty() ? std::string() : mOptions.credentials.front().accessKeyId;
    for (const std::string &name : mOptions.buckets) {
        StoredBucket bucket;
        bucket.name = name;
        bucket.owner = owner;
        bucket.created = mClock.Now();
        // The status is not checked, so no configured bucket makes Start fail here.
        mStore.CreateBucket(bucket);
    }
}

void EmulatorCore::InstallHandlers(HttpServer &server)
{
    RequestDispatcher *dispatcher = mDispatcher.get();
    HttpServer *source = &server;
    auto plain = [dispatcher, source](const httplib::Request &request, httplib::Response &response) {
        dispatcher->Handle(request, response, nullptr, source->StreamFor(request));
    };
    auto withBody = [dispatcher, source](const httplib::Request &request, httplib::Response &response,
                                         const httplib::ContentReader &reader) {
        dispatcher->Handle(request, response, &reader, source->StreamFor(request));
    };
    // Every path: "." would stop at a CR or LF that a key may hold.
    const char *const anyPath = "[\\s\\S]*";
    server.Get(anyPath, plain);
    server.Delete(anyPath, plain);
    server.Options(anyPath, plain);
    server.Post(anyPath, withBody);
    server.Put(anyPath, withBody);
    server.Patch(anyPath, withBody);
    server.Delete(anyPath, withBody);
    // Errors raised by the HTTP library itself, and exceptions thrown by handlers, are also
    // answered by the dispatcher.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [dispatcher](const httplib::Request &request, httplib::Response &response) {
            return dispatcher->HandleLibraryError(request, response);
        }));
    server.set_exception_handler(
        [dispatcher](const httplib::Request &request, httplib::Response &response, std::exception_ptr) {
            dispatcher->HandleException(request, response);
        });
}

bool EmulatorCore::StartServer()
{
    RequestDispatcher *dispatcher = mDispatcher.get();
    mServer.reset(new HttpServer(mOptions.threads, [dispatcher](int status, const std::string &code,
                                                                const std::string &message) {
        return dispatcher->HeadErrorResponse(status, code, message);
    }));
    InstallHandlers(*mServer);
    // Returns the bound port, which is the free port chosen when port is 0, and runs the server on
    // mThread. A value of 0 or less means failure.
    mPort = mServer->ListenInBackground(mOptions.host, mOptions.port, mThread);
    if (mPort <= 0) {
        mError = "cannot listen on " + mOptions.host + ":" + std::to_string(mOptions.port);
        mServer.reset();
        return false;
    }
    return true;
}

bool EmulatorCore::Start()
{
    // Calling Start while running succeeds without restarting anything.
    if (mRunning) return true;
    mError.clear();
    if (!ConfiguredBucketsValid() || !PrepareDataDir()) return false;
    if (!mStore.Open(mDataDir, mError)) {
        RemoveTemporaryDir();
        return false;
    }
    CreateConfiguredBuckets();
    mDispatcher->Restart();
    if (!StartServer()) {
        RemoveTemporaryDir();
        return false;
    }
    mRunning = true;
    return true;
}

void EmulatorCore::Stop()
{
    if (!mRunning) return;
    mDispatcher->Stop();
    mServer->stop();
    // The thread is joined before mServer is reset, so the server object outlives the thread that
    // ran it.
    if (mThread.joinable()) mThread.join();
    mServer.reset();
    mRunning = false;
    RemoveTemporaryDir();
}

}  // namespace YssEmulator
