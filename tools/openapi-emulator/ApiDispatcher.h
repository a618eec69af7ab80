#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/openapi-emulator/ApiCall.h"

namespace YssEmulator {
class ConnectionStream;
}

namespace VodOpenApiEmulator {

class ApiActions;
class ApiRequestLog;
class FaultInjector;
class RequestChecker;
class RequestHolds;

// The path of every request: read region and parameters, run the checks, let the
// fault rules act, run the action, and write the JSON answer with its request id
// into the log.
class ApiDispatcher {
public:
    struct Services {
        RequestChecker &checker;
        ApiActions &actions;
        FaultInjector &faults;
        RequestHolds &holds;
        ApiRequestLog &log;
    };

    explicit ApiDispatcher(Services services);

    void Handle(const httplib::Request &request, httplib::Response &response,
                YssEmulator::ConnectionStream *connection);
    // What the server library refuses by itself is answered in JSON too.
    httplib::Server::HandlerResponse HandleLibraryError(const httplib::Request &request,
                                                        httplib::Response &response);
    std::string HeadErrorResponse(int status, const std::string &code, const std::string &message);

private:
    // The outcome of one request on its way through.
    struct Exchange {
        ApiCall call;
        ApiAnswer answer;
        bool raw = false;     // rawBody is sent instead of the answer's JSON
        std::string rawBody;
        std::vector<FaultRule> edits;  // rules that change the answer once the action ran
        uint64_t paddedSize = 0;       // bytes the answer is padded to; 0: as written
        bool dropped = false;
        bool repeatMediaId = false;
        bool holdAnswer = false;
        bool dropAnswer = false;
        int trickleMs = 0;             // pause before each byte of the answer; 0: all at once
    };

    std::string NewRequestId();
    // False when a rule answered or dropped the request; missingMember is set by a rule
    // that lets the action run.
    bool ApplyFaults(Exchange &exchange, std::string &missingMember);
    // Applies the edits to a successful answer.
    static void EditAnswer(Exchange &exchange);
    std::string AnswerBody(const std::string &requestId, const ApiAnswer &answer, const std::string &missingMember);
    void Record(const Exchange &exchange, const std::string &body);
    // Keeps the media id of a successful answer, or puts the kept one in its place.
    void RepeatMediaId(Exchange &exchange);

    Services mServices;
    std::atomic<uint64_t> mCounter{0};
    std::mutex mMediaIdMutex;
    std::string mLastMediaId;
    uint64_t mSeed;
};

}  // namespace VodOpenApiEmulator
