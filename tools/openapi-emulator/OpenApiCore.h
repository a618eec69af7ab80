#pragma once

#include <memory>
#include <string>
#include <thread>

#include "tools/emulator/Emulator.h"
#include "tools/openapi-emulator/ApiActions.h"
#include "tools/openapi-emulator/ApiDispatcher.h"
#include "tools/openapi-emulator/ApiRequestLog.h"
#include "tools/openapi-emulator/FaultInjector.h"
#include "tools/openapi-emulator/MediaRegistry.h"
#include "tools/openapi-emulator/OpenApiTypes.h"
#include "tools/openapi-emulator/RegionStore.h"
#include "tools/openapi-emulator/RequestChecker.h"
#include "tools/openapi-emulator/RequestHolds.h"

namespace YssEmulator {
class HttpServer;
}

namespace VodOpenApiEmulator {

// Everything one running OpenAPI emulator owns: the hosted storage emulator, the
// accounts and checks, the region data, the media, fault rules and holds, the log,
// the dispatcher and the HTTP server on its thread.
class OpenApiCore {
public:
    explicit OpenApiCore(OpenApiOptions options);
    ~OpenApiCore();

    bool Start();
    void Stop();
    bool IsRunning() const { return mRunning; }
    const std::string &LastError() const { return mError; }
    int Port() const { return mPort; }
    const std::string &Host() const { return mOptions.host; }

    YssEmulator::Emulator &Storage() { return mStorage; }
    RequestChecker &Checker() { return mChecker; }
    RegionStore &Regions() { return mRegions; }
    MediaRegistry &Media() { return mMedia; }
    FaultInjector &Faults() { return mFaults; }
    RequestHolds &Holds() { return mHolds; }
    ApiRequestLog &Log() { return mLog; }
    // Creates the buckets the region's storage locations name.
    void CreateBuckets(const RegionData &data);

private:
    static YssEmulator::EmulatorOptions StorageOptions(const OpenApiOptions &options);
    bool StartServer();

    OpenApiOptions mOptions;
    YssEmulator::Emulator mStorage;
    RequestChecker mChecker;
    RegionStore mRegions;
    MediaRegistry mMedia;
    FaultInjector mFaults;
    RequestHolds mHolds;
    ApiRequestLog mLog;
    ApiActions mActions;
    ApiDispatcher mDispatcher;
    std::unique_ptr<YssEmulator::HttpServer> mServer;
    std::thread mThread;
    int mPort = 0;
    bool mRunning = false;
    std::string mError;
};

}  // namespace VodOpenApiEmulator
