/*
 * Wires one emulator instance together and runs it. Members are built in declaration order, so
 * mOptions is moved in before any other member reads it. Start brings up the storage emulator,
 * loads saved media, creates every region's buckets and then serves HTTP. A failure at any later
 * step stops storage again, and Stop undoes the steps in reverse.
 */
#include "tools/openapi-emulator/OpenApiCore.h"

#include "tools/emulator/HttpServer.h"

namespace VodOpenApiEmulator {

YssEmulator::EmulatorOptions OpenApiCore::StorageOptions(const OpenApiOptions &options)
{
    YssEmulator::EmulatorOptions storage;
    storage.host = options.host;
    storage.port = options.yssPort;
    storage.dataDir = options.dataDir;
    // Only the configured bucket exists at first; region storage buckets come from CreateBuckets.
    storage.buckets = {options.bucket};
    return storage;
}

OpenApiCore::OpenApiCore(OpenApiOptions options)
    : mOptions(std::move(options)), mStorage(StorageOptions(mOptions)), mChecker(mOptions.clockOffsetSeconds),
      mRegions(mOptions.bucket), mMedia(mStorage),
      mActions(ApiActions::Services{mRegions, mMedia, mChecker, mStorage, mOptions.bucket}),
      mDispatcher(ApiDispatcher::Services{mChecker, mActions, mFaults, mHolds, mLog})
{
    for (const Account &account : mOptions.accounts) mChecker.AddAccount(account);
}

OpenApiCore::~OpenApiCore() { Stop(); }

void OpenApiCore::CreateBuckets(const RegionData &data)
{
    for (const StorageEntry &storage : data.storages) {
        // Skips empty bucket names and does nothing while storage is stopped. Start runs it for
        // each region, so data set before Start still gets its buckets then.
        if (!storage.bucket.empty() && mStorage.IsRunning()) mStorage.CreateBucket(storage.bucket);
    }
}

bool OpenApiCore::StartServer()
{
    ApiDispatcher *dispatcher = &mDispatcher;
    mServer.reset(new YssEmulator::HttpServer(
        mOptions.threads, [dispatcher](int status, const std::string &code, const std::string &message) {
            return dispatcher->HeadErrorResponse(status, code, message);
        }));
    YssEmulator::HttpServer *server = mServer.get();
    server->Get(".*", [dispatcher, server](const httplib::Request &request, httplib::Response &response) {
        dispatcher->Handle(request, response, server->StreamFor(request));
    });
    server->set_error_handler(httplib::Server::HandlerWithResponse(
        [dispatcher](const httplib::Request &request, httplib::Response &response) {
            return dispatcher->HandleLibraryError(request, response);
        }));
    // The returned value is the bound port, so port 0 yields whichever free port was picked; zero
    // or less means listening failed.
    mPort = server->ListenInBackground(mOptions.host, mOptions.port, mThread);
    if (mPort <= 0) {
        mError = "cannot listen on " + mOptions.host + ":" + std::to_string(mOptions.port);
        mServer.reset();
        return false;
    }
    return true;
}

bool OpenApiCore::Start()
{
    // Calling Start again while running changes nothing and reports success.
    if (mRunning) return true;
    mError.clear();
    if (!mStorage.Start()) {
        mError = "storage emulator: " + mStorage.LastError();
        return false;
    }
    if (!mOptions.dataDir.empty() && !mMedia.Open(mOptions.dataDir + "/openapi-media", mError)) {
        mStorage.Stop();
        return false;
    }
    for (const std::string &region : RegionIds()) CreateBuckets(mRegions.Get(region));
    mHolds.Restart();
    if (!StartServer()) {
        mStorage.Stop();
        return false;
    }
    mRunning = true;
    return true;
}

void OpenApiCore::Stop()
{
    // Returns at once when not running, so the destructor can always call it, even for a core
    // never started.
    if (!mRunning) return;
    mHolds.Stop();
    mServer->stop();
    if (mThread.joinable()) mThread.join();
    mServer.reset();
    mStorage.Stop();
    mRunning = false;
}

}  // namespace VodOpenApiEmulator
