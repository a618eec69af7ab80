/*
 * Declares the object that owns one emulator's state. Emulator forwards to it, and the dispatcher
 * it builds is given its store, authenticator, fault injector, log, clock and size settings.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "tools/emulator/Authenticator.h"
#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/FaultInjector.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/RequestLog.h"
#include "tools/emulator/ServerClock.h"

namespace YssEmulator {

class HttpServer;
class RequestDispatcher;

// Everything one running emulator owns: store, credentials, fault rules, log,
// clock, the dispatcher and the HTTP server on its thread.
class EmulatorCore {
public:
    explicit EmulatorCore(EmulatorOptions options);
    ~EmulatorCore();

    bool Start();
    void Stop();
    bool IsRunning() const { return mRunning; }
    const std::string &LastError() const { return mError; }
    int Port() const { return mPort; }
    const std::string &Host() const { return mOptions.host; }
    const std::string &DataDir() const { return mDataDir; }

    ObjectStore &Store() { return mStore; }
    Authenticator &Auth() { return mAuthenticator; }
    FaultInjector &Faults() { return mFaults; }
    RequestLog &Log() { return mLog; }
    ServerClock &Clock() { return mClock; }
    void SetListPartsPageSize(uint32_t pageSize) { mListPartsPageSize.store(pageSize); }
    void SetSelectFrameSize(uint32_t bytes) { mSelectFrameSize.store(bytes); }

private:
    bool PrepareDataDir();
    void RemoveTemporaryDir();
    // False, with the error, when a bucket to create has a name the service would refuse.
    bool ConfiguredBucketsValid();
    void CreateConfiguredBuckets();
    void InstallHandlers(HttpServer &server);
    bool StartServer();

    EmulatorOptions mOptions;
    std::string mDataDir;
    // True when PrepareDataDir made the directory, which is then removed on Stop.
    bool mTemporaryDir = false;
    ObjectStore mStore;
    Authenticator mAuthenticator;
    FaultInjector mFaults;
    RequestLog mLog;
    ServerClock mClock;
    // Atomic, so a test thread may set these while the server runs.
    std::atomic<uint32_t> mListPartsPageSize;
    std::atomic<uint32_t> mSelectFrameSize;
    // Declared after the services it is given, so it is destroyed before them.
    std::unique_ptr<RequestDispatcher> mDispatcher;
    std::unique_ptr<HttpServer> mServer;
    std::thread mThread;
    // Stays 0 until the server has bound its port.
    int mPort = 0;
    // Start and Stop return early on this flag, which makes both of them repeatable.
    bool mRunning = false;
    std::string mError;
};

}  // namespace YssEmulator
