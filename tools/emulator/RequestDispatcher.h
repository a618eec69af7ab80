#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "tools/emulator/BucketListings.h"
#include "tools/emulator/BucketOperations.h"
#include "tools/emulator/BucketSettingsOperations.h"
#include "tools/emulator/LiveChannelOperations.h"
#include "tools/emulator/MultipartOperations.h"
#include "tools/emulator/ObjectExtraOperations.h"
#include "tools/emulator/ObjectOperations.h"
#include "tools/emulator/SelectOperations.h"

namespace YssEmulator {

class Authenticator;
class ConnectionStream;
class FaultInjector;
class IncomingRequest;
class ObjectStore;
class Reply;
class RequestLog;
class ServerClock;
struct AuthResult;

// The path of every request: read the address, authenticate, let the fault rules
// act, run the operation, and write the answer with its request id into the log.
class RequestDispatcher {
public:
    struct Services {
        ObjectStore &store;
        Authenticator &authenticator;
        FaultInjector &faults;
        RequestLog &log;
        const ServerClock &clock;
        const std::atomic<uint32_t> &listPartsPageSize;
        const std::atomic<uint32_t> &selectFrameSize;
        std::string virtualHostSuffix;
    };

    explicit RequestDispatcher(Services services);

    void Handle(const httplib::Request &request, httplib::Response &response, const httplib::ContentReader *reader,
                ConnectionStream *connection);
    // Errors the server library answers by itself become error documents too.
    httplib::Server::HandlerResponse HandleLibraryError(const httplib::Request &request,
                                                        httplib::Response &response);
    void HandleException(const httplib::Request &request, httplib::Response &response);
    // A whole HTTP response for a request head that never reached the library.
    std::string HeadErrorResponse(int status, const std::string &code, const std::string &message);

    // Ends the waits of delay rules.
    void Stop();
    void Restart();

private:
    std::string NewRequestId();
    bool Resolve(IncomingRequest &request, Reply &reply);
    bool Authenticate(IncomingRequest &request, Reply &reply, AuthResult &auth);
    // The object side's operations; false when the request is none of them.
    bool RunObjectSide(IncomingRequest &request, Reply &reply);
    // False when a rule answered (or dropped) the request itself.
    bool ApplyFaults(IncomingRequest &request, Reply &reply, const AuthResult &auth);
    void Run(IncomingRequest &request, Reply &reply);
    void Finish(IncomingRequest &request, Reply &reply);
    void Record(const IncomingRequest &request, const Reply &reply);
    bool Sleep(int milliseconds);

    Services mServices;
    ObjectOperations mObjects;
    MultipartOperations mMultipart;
    BucketOperations mBuckets;
    BucketListings mListings;
    BucketSettingsOperations mSettings;
    ObjectExtraOperations mObjectExtras;
    SelectOperations mSelect;
    LiveChannelOperations mLiveChannels;
    std::map<std::string, std::function<void(IncomingRequest &, Reply &)>> mObjectSideRoutes;
    std::atomic<uint64_t> mRequestCounter{0};
    uint64_t mRequestSeed;
    std::mutex mStopMutex;
    std::condition_variable mStopSignal;
    bool mStopping = false;
};

}  // namespace YssEmulator
