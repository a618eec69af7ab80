/*
 * Takes each request through a fixed pipeline: Resolve finds the bucket, key and operation,
 * Authenticate checks the signature and bucket ACL, ApplyFaults fires the injected fault rules,
 * and Run hands the request to its operation. Each stage runs only when the ones before it
 * returned true, but Finish and ApplyTo run on every path, so rejected requests are answered and
 * logged too. The operation objects are members built from the shared Services; most are reached
 * through mObjectSideRoutes or the comparison chain in Run. Sleep, Stop and Restart share a
 * mutex-guarded flag, so delays, silences and trickles end early once the server stops.
 */
#include "tools/emulator/RequestDispatcher.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <random>

#include "tools/emulator/Authenticator.h"
#include "tools/emulator/FaultInjector.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationNames.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/RequestLog.h"
#include "tools/emulator/ServerClock.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"

namespace YssEmulator {

namespace {

// Unread bodies up to this size are read and thrown away so the connection can be used again; a
// larger declared body instead makes the connection close after the answer.
constexpr uint64_t kDrainLimit = 64 * 1024 * 1024;
// Longer keys are rejected in Resolve with InvalidObjectName.
constexpr size_t kMaxKeyLength = 1023;
// How often a silent answer looks whether its client gave up.
constexpr int kSilenceCheckMs = 20;

// Maps the statuses the library answers by itself to error codes; any other status from 500 up
// becomes InternalError, and anything else InvalidRequest.
const char *LibraryErrorCode(int status)
{
    switch (status) {
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 413: return "EntityTooLarge";
    case 414: return "InvalidURI";
    case 416: return "InvalidRange";
    default: return status >= 500 ? "InternalError" : "InvalidRequest";
    }
}

// Reason phrases for HeadErrorResponse; any status not listed here is sent as "Error".
const char *StatusText(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

template <typename Operations>
std::function<void(IncomingRequest &, Reply &)> Route(Operations &operations,
                                                     void (Operations::*run)(IncomingRequest &, Reply &))
{
    // The lambda holds a reference to operations rather than a copy, so the object must outlive
    // the route; here every routed object is a member of the dispatcher.
    return [&operations, run](IncomingRequest &request, Reply &reply) { (operations.*run)(request, reply); };
}

// rawPath begins with '/'. The text up to the next slash is the bucket and the rest is the key,
// both percent-decoded: "/b/a%20c" gives "b" and "a c", "/b" gives an empty key, and "/" leaves
// both empty.
bool SplitPath(const std::string &rawPath, std::string &bucket, std::string &key)
{
    size_t slash = rawPath.find('/', 1);
    std::string rawBucket = rawPath.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string rawKey = slash == std::string::npos ? std::string() : rawPath.substr(slash + 1);
    return UrlDecode(rawBucket, bucket) && UrlDecode(rawKey, key);
}

}  // namespace

// The operations are built from mServices after it was moved in, which works only because members
// initialise in declaration order with mServices first; the random seed makes request ids differ
// between runs.
RequestDispatcher::RequestDispatcher(Services services)
    : mServices(std::move(services)), mObjects(mServices.store, mServices.clock),
      mMultipart(mServices.store, mServices.clock, mServices.listPartsPageSize),
      mBuckets(mServices.store, mServices.clock), mListings(mServices.store), mSettings(mServices.store),
      mObjectExtras(mServices.store, mServices.clock), mSelect(mServices.store, mServices.selectFrameSize),
      mLiveChannels(mServices.store, mServices.clock), mRequestSeed(std::random_device{}())
{
    // These names must match what ClassifyOperation returns, and any name found here is served
    // before the comparisons in Run.
    mObjectSideRoutes = {
        {"DeleteObjects", Route(mObjectExtras, &ObjectExtraOperations::DeleteObjects)},
        {"GetObjectAcl", Route(mObjectExtras, &ObjectExtraOperations::GetObjectAcl)},
        {"PutObjectAcl", Route(mObjectExtras, &ObjectExtraOperations::PutObjectAcl)},
        {"GetObjectTagging", Route(mObjectExtras, &ObjectExtraOperations::GetObjectTagging)},
        {"PutObjectTagging", Route(mObjectExtras, &ObjectExtraOperations::PutObjectTagging)},
        {"DeleteObjectTagging", Route(mObjectExtras, &ObjectExtraOperations::DeleteObjectTagging)},
        {"PutSymlink", Route(mObjectExtras, &ObjectExtraOperations::PutSymlink)},
        {"GetSymlink", Route(mObjectExtras, &ObjectExtraOperations::GetSymlink)},
        {"AppendObject", Route(mObjectExtras, &ObjectExtraOperations::AppendObject)},
        {"RestoreObject", Route(mObjectExtras, &ObjectExtraOperations::RestoreObject)},
        {"ProcessObject", Route(mObjectExtras, &ObjectExtraOperations::ProcessObject)},
        {"SelectObject", Route(mSelect, &SelectOperations::SelectObject)},
        {"CreateSelectObjectMeta", Route(mSelect, &SelectOperations::CreateSelectObjectMeta)},
        {"PutLiveChannel", Route(mLiveChannels, &LiveChannelOperations::PutLiveChannel)},
        {"PutLiveChannelStatus", Route(mLiveChannels, &LiveChannelOperations::PutLiveChannelStatus)},
        {"DeleteLiveChannel", Route(mLiveChannels, &LiveChannelOperations::DeleteLiveChannel)},
        {"GetLiveChannelInfo", Route(mLiveChannels, &LiveChannelOperations::GetLiveChannelInfo)},
        {"GetLiveChannelStat", Route(mLiveChannels, &LiveChannelOperations::GetLiveChannelStat)},
        {"GetLiveChannelHistory", Route(mLiveChannels, &LiveChannelOperations::GetLiveChannelHistory)},
        {"ListLiveChannel", Route(mLiveChannels, &LiveChannelOperations::ListLiveChannel)},
        {"PostVodPlaylist", Route(mLiveChannels, &LiveChannelOperations::PostVodPlaylist)},
        {"GetVodPlaylist", Route(mLiveChannels, &LiveChannelOperations::GetVodPlaylist)},
    };
}

std::string RequestDispatcher::NewRequestId()
{
    // The id is 8 hex digits of the seed's low 32 bits followed by 16 of a counter raised once per
    // id. Seed 0x1234ABCD gives "1234ABCD0000000000000003" for the third id, 24 characters that
    // fit the buffer.
    char text[32];
    std::snprintf(text, sizeof(text), "%08X%016llX", static_cast<unsigned>(mRequestSeed & 0xFFFFFFFFu),
                  static_cast<unsigned long long>(++mRequestCounter));
    return text;
}

void RequestDispatcher::Handle(const httplib::Request &request, httplib::Response &response,
                               const httplib::ContentReader *reader, ConnectionStream *connection)
{
    IncomingRequest in(request, reader, connection);
    in.requestId = NewRequestId();
    Reply reply;
    AuthResult auth;
    // The stages short-circuit, and a stage that returns false has already filled reply with its
    // answer.
    if (Resolve(in, reply) && Authenticate(in, reply, auth) && ApplyFaults(in, reply, auth)) Run(in, reply);
    // A lost answer is still built and logged, but the client sees the connection drop instead.
    if (reply.lost) in.AbortConnection();
    Finish(in, reply);
    // Runs after Finish so the common headers and the fault rewrites reach the client.
    reply.ApplyTo(response, in.IsHead());
}

bool RequestDispatcher::Resolve(IncomingRequest &request, Reply &reply)
{
    if (!ParseRequestTarget(request.target, request.url)) {
        Fail(reply, request, 400, "InvalidURI", "Couldn't parse the specified URI.", {{"URI", request.target}});
        return false;
    }
    const std::string suffix = "." + mServices.virtualHostSuffix;
    // A request is virtual-hosted when the host ends in "." plus the suffix, has text before it
    // and is not an IPv4 literal. With suffix "yss.local", "photos.yss.local" gives the bucket
    // "photos" and everything after the first slash becomes the key.
    bool virtualHost = request.host.size() > suffix.size() && !IsIpv4Literal(request.host) &&
                       request.host.compare(request.host.size() - suffix.size(), suffix.size(), suffix) == 0;
    bool ok = true;
    if (virtualHost) {
        request.bucket = request.host.substr(0, request.host.size() - suffix.size());
        ok = UrlDecode(request.url.rawPath.substr(1), request.key);
    } else {
        ok = SplitPath(request.url.rawPath, request.bucket, request.key);
    }
    if (!ok) {
        Fail(reply, request, 400, "InvalidURI", "Couldn't parse the specified URI.", {{"URI", request.target}});
        return false;
    }
    uint64_t part = 0;
    // partNumber is set only when the parameter parses and lies from 1 to 10000; otherwise it is
    // left unchanged.
    if (ParseUint64(request.Param("partNumber"), part) && part >= 1 && part <= kMaxPartNumber) {
        request.partNumber = static_cast<int>(part);
    }
    request.operation = ClassifyOperation(request);
    // Listings and error documents carry keys as XML text, so such a key is never
    // stored; nor is it echoed here.
    if (!IsXmlCarriable(request.key)) {
        Fail(reply, request, 400, "InvalidObjectName",
             "The object name holds a character that XML 1.0 cannot carry (a control character, or bytes "
             "that are not UTF-8).");
        return false;
    }
    // An empty key passes, while keys over 1023 bytes or starting with '/' or '\' are rejected.
    if (!request.key.empty() &&
        (request.key.size() > kMaxKeyLength || request.key[0] == '/' || request.key[0] == '\\')) {
        Fail(reply, request, 400, "InvalidObjectName", "The specified object is not valid.", {{"Key", request.key}});
        return false;
    }
    // This check comes after the key checks, so a bad key gets 400 even when its operation is
    // unsupported.
    if (request.operation == "Unsupported") {
        Fail(reply, request, 501, "NotImplemented", "A header or query you provided implies functionality that is "
                                                    "not implemented.",
             {{"Method", request.method}});
        return false;
    }
    return true;
}

bool RequestDispatcher::Authenticate(IncomingRequest &request, Reply &reply, AuthResult &auth)
{
    auth = mServices.authenticator.Verify(request, mServices.clock.Now());
    if (!auth.ok) {
        Fail(reply, request, auth.status, auth.code, auth.message, auth.extra);
        return false;
    }
    request.accessKeyId = auth.accessKeyId;
    // Anonymous requests depend on the bucket ACL alone: reads need public-read or
    // public-read-write, and writes need public-read-write. A missing bucket gives an empty ACL,
    // and an operation that is neither a read nor a write is denied.
    if (!auth.anonymous) return true;
    auto bucket = mServices.store.FindBucket(request.bucket);
    std::string acl = bucket ? bucket->acl : std::string();
    bool allowed = (IsReadOperation(request.operation) && (acl == "public-read" || acl == "public-read-write")) ||
                   (IsWriteOperation(request.operation) && acl == "public-read-write");
    if (!allowed) {
        Fail(reply, request, 403, "AccessDenied", "You have no right to access this object because of bucket acl.");
    }
    return allowed;
}

bool RequestDispatcher::ApplyFaults(IncomingRequest &request, Reply &reply, const AuthResult &auth)
{
    FaultContext context{request.operation, request.method,     request.bucket,     request.key,
                         request.partNumber, request.requestId, request.accessKeyId};
    // Every fired rule is applied in order. Error, ExpireToken, AnswerOk and Silence stop the loop
    // and skip Run, and so does a delay cut short by Stop.
    for (const FaultRule &rule : mServices.faults.Fire(context)) {
        switch (rule.action) {
        case FaultAction::Delay:
            if (!Sleep(rule.delayMs)) {
                request.AbortConnection();
                return false;
            }
            break;
        case FaultAction::Hook:
            if (rule.hook) rule.hook(context);
            break;
        case FaultAction::Error:
            Fail(reply, request, rule.status, rule.code, rule.message);
            return false;
        case FaultAction::CloseConnection:
            // With a body, the body is read until the callback returns false once closeAfterBytes
            // have arrived, and the connection is then dropped with no answer; without a body, the
            // answer itself is cut after that many bytes.
            if (request.HasBody()) {
                request.ReadBody([&](const char *, size_t) { return request.BodyBytes() < rule.closeAfterBytes; });
                request.AbortConnection();
                return false;
            }
            reply.closeAfter = true;
            reply.closeAfterBytes = rule.closeAfterBytes;
            break;
        case FaultAction::LoseAnswer:
            reply.lost = true;
            break;
        case FaultAction::WrongCrc64:
            reply.wrongCrc64 = true;
            break;
        case FaultAction::NoNextMarker:
            reply.noNextMarker = true;
            break;
        case FaultAction::EndlessListing:
            // A step of at least 1 is kept even when the rule gives 0.
            request.endlessListingStep = std::max<uint64_t>(rule.markerStep, 1);
            break;
        case FaultAction::CorruptBody:
            // The same offset is used both for a received upload and for the body sent back.
            request.corruptUpload = reply.corruptBody = true;
            request.corruptOffset = reply.corruptOffset = rule.corruptOffset;
            break;
        case FaultAction::ExpireToken:
            // The token is also expired in the authenticator, besides this request being answered
            // 403.
            if (!auth.securityToken.empty()) mServices.authenticator.ExpireToken(auth.securityToken);
            Fail(reply, request, 403, "SecurityTokenExpired", "The security token you provided has expired.");
            return false;
        // Completion, initiation and CRC-64 faults.
        case FaultAction::EmptyAnswer:
            reply.emptyAnswer = true;
            break;
        case FaultAction::NoContent:
            reply.noContent = true;
            break;
        case FaultAction::NoUploadId:
            reply.noUploadId = true;
            break;
        case FaultAction::EmptyUploadId:
            reply.emptyUploadId = true;
            break;
        case FaultAction::NoCrc64:
            reply.noCrc64 = true;
            break;
        // Download and copy faults.
        case FaultAction::IgnoreRange:
            request.rangeFault = RangeFault::Ignore;
            break;
        case FaultAction::ShortRange:
            request.rangeFault = RangeFault::Short;
            break;
        case FaultAction::ShiftRange:
            request.rangeFault = RangeFault::Shift;
            // ShiftRange takes its shift from the rule's closeAfterBytes field.
            request.rangeShift = rule.closeAfterBytes;
            break;
        case FaultAction::AnswerOk:
            reply.status = 200;
            reply.SetTextBody(rule.body, "application/xml");
            // Returning false skips the operation, yet this 200 answer with the rule's body still
            // goes out through Finish.
            return false;
        // Answers that never end.
        case FaultAction::Trickle:
            reply.trickleBytes = std::max<uint64_t>(rule.trickleBytes, 1);
            reply.trickleIntervalMs = rule.delayMs;
            // The trickle waits through Sleep, so Stop ends it.
            reply.trickleWait = [this](int milliseconds) { return Sleep(milliseconds); };
            break;
        case FaultAction::Silence:
            // The body is read away first; nothing is sent after that, and the loop checks every
            // 20 ms until the client goes or the server stops, then drops the connection.
            request.DrainBody(kDrainLimit);
            while (!request.ClientGone() && Sleep(kSilenceCheckMs)) {
            }
            request.AbortConnection();
            return false;
        }
    }
    return true;
}

void RequestDispatcher::Run(IncomingRequest &request, Reply &reply)
{
    const std::string &op = request.operation;
    // Routed operations come first. An operation that none of these branches takes leaves the
    // reply as it was built so far.
    if (RunObjectSide(request, reply)) return;
    if (op == "PutObject") mObjects.PutObject(request, reply);
    else if (op == "GetObject" || op == "HeadObject") mObjects.GetObject(request, reply);
    else if (op == "GetObjectMeta") mObjects.GetObjectMeta(request, reply);
    else if (op == "DeleteObject") mObjects.DeleteObject(request, reply);
    else if (op == "CopyObject") mObjects.CopyObject(request, reply);
    else if (op == "InitiateMultipartUpload") mMultipart.Initiate(request, reply);
    else if (op == "UploadPart") mMultipart.UploadPart(request, reply);
    else if (op == "UploadPartCopy") mMultipart.UploadPartCopy(request, reply);
    else if (op == "ListParts") mMultipart.ListParts(request, reply);
    else if (op == "CompleteMultipartUpload") mMultipart.Complete(request, reply);
    else if (op == "AbortMultipartUpload") mMultipart.Abort(request, reply);
    else if (op == "ListBuckets") mBuckets.ListBuckets(request, reply);
    else if (op == "CreateBucket") mBuckets.CreateBucket(request, reply);
    else if (op == "DeleteBucket") mBuckets.DeleteBucket(request, reply);
    else if (op == "PutBucketAcl") mBuckets.PutBucketAcl(request, reply);
    else if (op == "GetBucketAcl") mBuckets.GetBucketAcl(request, reply);
    else if (op == "ListObjects") mBuckets.ListObjects(request, reply);
    else if (op == "ListObjectVersions") mListings.ListObjectVersions(request, reply);
    else if (op == "ListMultipartUploads") mListings.ListMultipartUploads(request, reply);
    else if (mSettings.Serves(op)) mSettings.Run(request, reply);
}

bool RequestDispatcher::RunObjectSide(IncomingRequest &request, Reply &reply)
{
    const auto route = mObjectSideRoutes.find(request.operation);
    if (route == mObjectSideRoutes.end()) return false;
    route->second(request, reply);
    return true;
}

void RequestDispatcher::Finish(IncomingRequest &request, Reply &reply)
{
    // Set after the operation ran, these replace any same-named headers it set.
    reply.SetHeader("x-yss-request-id", request.requestId);
    reply.SetHeader("Date", FormatHttpDate(mServices.clock.Now()));
    reply.SetHeader("Server", "YssEmulator");
    // The rewrites come after the operation so they work on its final body and headers.
    if (reply.noNextMarker) reply.RemoveNextMarkers();
    reply.ApplyUploadFaults();
    // Only the lowest bit of the checksum is flipped, so "12345" becomes "12344".
    if (reply.wrongCrc64 && reply.HasHeader("x-yss-hash-crc64ecma")) {
        uint64_t crc = 0;
        ParseUint64(reply.Header("x-yss-hash-crc64ecma"), crc);
        reply.SetHeader("x-yss-hash-crc64ecma", std::to_string(crc ^ 0x1ULL));
    }
    // An answer given before the body was read still has to leave the connection usable.
    uint64_t declared = 0;
    // Nothing happens when the body was read or the connection is already gone. A declared body
    // over the limit closes after the answer; otherwise the body is drained, and a drain that
    // fails drops the connection.
    if (!request.BodyRead() && !request.ConnectionAborted()) {
        if (request.ContentLength(declared) && declared > kDrainLimit) {
            CloseAfterAnswer(request, reply);
        } else if (!request.DrainBody(kDrainLimit)) {
            request.AbortConnection();
        }
    }
    Record(request, reply);
}

void RequestDispatcher::Record(const IncomingRequest &request, const Reply &reply)
{
    LoggedRequest entry;
    entry.requestId = request.requestId;
    entry.method = request.method;
    entry.path = request.url.rawPath.empty() ? request.target : request.url.rawPath;
    entry.query = request.url.rawQuery;
    entry.headers = request.headers;
    entry.operation = request.operation;
    entry.bucket = request.bucket;
    entry.key = request.key;
    entry.partNumber = request.partNumber;
    // Answers cut on purpose by closeAfter keep their status in the log, while other dropped
    // connections are logged with status 0.
    bool dropped = request.ConnectionAborted() && !reply.closeAfter;
    entry.status = dropped ? 0 : reply.status;
    entry.errorCode = reply.errorCode;
    entry.bodyBytes = request.BodyBytes();
    mServices.log.Append(std::move(entry));
}

httplib::Server::HandlerResponse RequestDispatcher::HandleLibraryError(const httplib::Request &request,
                                                                       httplib::Response &response)
{
    // A response that already carries a request id came from Handle, so it is left to the library.
    if (response.has_header("x-yss-request-id")) return httplib::Server::HandlerResponse::Unhandled;
    Reply reply;
    std::string requestId = NewRequestId();
    reply.SetError(response.status, LibraryErrorCode(response.status), "The request could not be understood.",
                   requestId, request.get_header_value("Host"));
    reply.SetHeader("x-yss-request-id", requestId);
    reply.SetHeader("Date", FormatHttpDate(mServices.clock.Now()));
    // For HEAD the error keeps its length but sends no body.
    reply.ApplyTo(response, request.method == "HEAD");
    return httplib::Server::HandlerResponse::Handled;
}

void RequestDispatcher::HandleException(const httplib::Request &request, httplib::Response &response)
{
    // Headers are cleared so HandleLibraryError finds no request id from a half-built answer and
    // writes a 500 InternalError document.
    response.status = 500;
    response.headers.clear();
    HandleLibraryError(request, response);
}

std::string RequestDispatcher::HeadErrorResponse(int status, const std::string &code, const std::string &message)
{
    std::string requestId = NewRequestId();
    std::string body = ErrorDocument(code, message, requestId, std::string(), FieldList());
    // A complete raw HTTP/1.1 answer as text, with its own Content-Length and "Connection: close",
    // so it can be written straight to a connection.
    return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
           "\r\nContent-Type: application/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nx-yss-request-id: " + requestId + "\r\nDate: " + FormatHttpDate(mServices.clock.Now()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

bool RequestDispatcher::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mStopMutex);
    // Returns true when the whole time passed and false as soon as the server is stopping; the
    // predicate also covers wakeups that come without a Stop.
    return !mStopSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mStopping; });
}

void RequestDispatcher::Stop()
{
    std::lock_guard<std::mutex> lock(mStopMutex);
    mStopping = true;
    // Wakes every sleeping delay, silence and trickle at once.
    mStopSignal.notify_all();
}

void RequestDispatcher::Restart()
{
    std::lock_guard<std::mutex> lock(mStopMutex);
    // Later sleeps wait their full time again; no wake-up is needed, since no waiter ends on a
    // cleared flag.
    mStopping = false;
}

}  // namespace YssEmulator
