#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/RequestTarget.h"

namespace YssEmulator {

class ConnectionStream;

// One request as the operations see it: raw headers, the emulator's own reading
// of the target, the addressed bucket and key, and the body as a stream.
class IncomingRequest {
public:
    IncomingRequest(const httplib::Request &request, const httplib::ContentReader *reader,
                    ConnectionStream *connection);

    std::string method;
    std::string target;
    RequestTarget url;
    FieldList headers;
    std::string host;  // "Host" without the port
    std::string bucket;
    std::string key;
    std::string operation;
    std::string requestId;
    std::string accessKeyId;  // set once authenticated
    int partNumber = 0;       // 0 when absent or invalid

    // Fault effects on a stored upload body.
    bool corruptUpload = false;
    uint64_t corruptOffset = 0;
    // Fault effects on a ranged download.
    RangeFault rangeFault = RangeFault::None;
    uint64_t rangeShift = 0;
    // Fault effect on a part listing: how far past the asked marker its next
    // marker goes on a page that is always truncated; 0 for none.
    uint64_t endlessListingStep = 0;

    bool IsHead() const { return method == "HEAD"; }
    std::string Header(const std::string &name) const;
    bool HasHeader(const std::string &name) const;
    bool HasParam(const std::string &name) const;
    std::string Param(const std::string &name) const;

    // The request announces a body (a length above 0, or chunked framing).
    bool HasBody() const;
    // Declared "Content-Length"; false when absent or not a number.
    bool ContentLength(uint64_t &length) const;
    bool IsChunked() const;
    // Feeds the body to fn (at most once); false when reading failed or fn stopped it.
    bool ReadBody(const std::function<bool(const char *, size_t)> &fn);
    // Reads and drops whatever is left of the body, up to limit bytes.
    bool DrainBody(uint64_t limit);
    bool BodyRead() const { return mBodyRead; }
    uint64_t BodyBytes() const { return mBodyBytes; }
    // Drops the connection without an answer.
    void AbortConnection();
    bool ConnectionAborted() const;
    // True once the client has given up on the connection.
    bool ClientGone() const;
    // Answers, then ends the connection (for a body left unread).
    void CloseAfterResponse();

private:
    const httplib::ContentReader *mReader;
    ConnectionStream *mConnection;
    bool mBodyRead = false;
    uint64_t mBodyBytes = 0;
};

}  // namespace YssEmulator
