/*
 * Carries each request from its target to a logged reply. Handle parses the target, runs the
 * checker and refuses unknown actions, then lets ApplyFaults act on the rules that fire. The
 * action runs only when no rule answered or dropped the request, and RepeatMediaId and EditAnswer
 * then reshape its answer. AnswerBody adds the request id, plus a recommendation for errors, and
 * the body is sent whole, padded, trickled or not at all before Record logs the outcome.
 * Concurrent requests share the request-id counter and the last media id.
 */
#include "tools/openapi-emulator/ApiDispatcher.h"

#include <json/reader.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "tools/emulator/ConnectionStream.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/openapi-emulator/ApiActions.h"
#include "tools/openapi-emulator/ApiRequestLog.h"
#include "tools/openapi-emulator/FaultInjector.h"
#include "tools/openapi-emulator/RequestChecker.h"
#include "tools/openapi-emulator/RequestHolds.h"

namespace VodOpenApiEmulator {

namespace {

const char *const kJsonType = "application/json;charset=utf-8";
const char *const kRecommendBase = "https://openapi-emulator.invalid/troubleshoot?code=";

// Reason phrase for the status line that HeadErrorResponse builds by hand; only 400 and 414 get a
// real phrase.
const char *StatusText(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 414: return "URI Too Long";
    default: return "Error";
    }
}

// The padded body is streamed in pieces of this size, so at most 64 KiB of blanks is built per
// call.
const size_t kPaddingChunk = 64 * 1024;

// A complete credential whose key the storage has never been given.
std::string RefusedUploadAuth()
{
    Json::Value auth;
    auth["AccessKeyId"] = "STS.NotKnownToTheStorage";
    auth["AccessKeySecret"] = "refused-secret";
    auth["SecurityToken"] = "CAISrefusedtoken";
    auth["Expiration"] = "3600";
    return YssEmulator::Base64Encode(WriteJson(auth));
}

// The JSON text as a value; text that is no JSON stays a string.
Json::Value ParseValue(const std::string &text)
{
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // A SetMember value of "42" gives the number 42 and "[1,2]" gives an array, while "abc" does
    // not parse and stays the string "abc".
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return Json::Value(text);
    return value;
}

// Blanks before the closing brace keep the body the same JSON object. It is
// streamed in chunks without a length, as a server that writes a huge list as
// it goes, and costs the emulator no memory.
void SetPaddedContent(httplib::Response &response, const std::string &body, uint64_t size)
{
    // Drops the body's last byte, which must be the closing brace; the brace is sent again as the
    // stream's final byte.
    auto head = std::make_shared<std::string>(body.substr(0, body.size() - 1));
    // Offsets count from the start of the stream. For a 20-byte body padded to 100, offsets 0 to
    // 18 send the head, offsets 19 to 98 send 80 blanks, and offset 99 sends the brace and ends
    // the stream.
    response.set_chunked_content_provider(kJsonType, [head, size](size_t offset, httplib::DataSink &sink) {
        std::string chunk;
        if (offset < head->size()) {
            chunk = head->substr(offset, kPaddingChunk);
        } else if (offset + 1 < size) {
            chunk.assign(std::min<uint64_t>(kPaddingChunk, size - 1 - offset), ' ');
        } else {
            chunk = "}";
        }
        if (!sink.write(chunk.data(), chunk.size())) return false;
        if (offset + chunk.size() >= size) sink.done();
        return true;
    });
}

// A reply that trickles: one byte, then a pause, for as long as the client
// keeps reading. The pause ends early when the emulator stops.
void SetTrickledContent(httplib::Response &response, const std::string &body, int pauseMs, RequestHolds &holds)
{
    // Shared copy, so the body outlives this call while the server library reads from it later.
    auto text = std::make_shared<std::string>(body);
    response.set_content_provider(text->size(), kJsonType,
                                  [text, pauseMs, &holds](size_t offset, size_t, httplib::DataSink &sink) {
                                      // Sends one byte per call at the given offset; a failed
                                      // Sleep returns false and ends the reply early.
                                      if (!holds.Sleep(pauseMs)) return false;
                                      return sink.write(text->data() + offset, 1);
                                  });
}

// The answer's upload address with another endpoint, the rest as issued.
void SetUploadEndpoint(Json::Value &document, const std::string &endpoint)
{
    // Answers without an upload address, and addresses that are not Base64, pass through
    // unchanged.
    if (!document.isMember("UploadAddress")) return;
    std::string decoded;
    if (!YssEmulator::Base64Decode(document["UploadAddress"].asString(), decoded)) return;
    Json::Value address = ParseValue(decoded);
    address["Endpoint"] = endpoint;
    document["UploadAddress"] = YssEmulator::Base64Encode(WriteJson(address));
}

uint64_t NewSeed()
{
    std::random_device device;
    // The seed is drawn once per dispatcher, so every request id in a run shares its first three
    // groups.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

ApiDispatcher::ApiDispatcher(Services services) : mServices(services), mSeed(NewSeed()) {}

std::string ApiDispatcher::NewRequestId()
{
    // The increment is atomic, so concurrent requests never get the same number; the first request
    // gets 1.
    const uint64_t n = ++mCounter;
    char text[48];
    // Seed bits fill the first three groups, and "4" and "A" are fixed digits. The fourth group
    // takes counter bits 48 to 59 and the fifth the low 48 bits, so counter 1 ends in
    // "-A000-000000000001".
    std::snprintf(text, sizeof(text), "%08X-%04X-4%03X-A%03X-%012llX", static_cast<unsigned>(mSeed & 0xFFFFFFFFu),
                  static_cast<unsigned>((mSeed >> 32) & 0xFFFF), static_cast<unsigned>((mSeed >> 48) & 0xFFF),
                  static_cast<unsigned>((n >> 48) & 0xFFF), static_cast<unsigned long long>(n & 0xFFFFFFFFFFFFULL));
    return text;
}

void ApiDispatcher::Handle(const httplib::Request &request, httplib::Response &response,
                           YssEmulator::ConnectionStream *connection)
{
    Exchange exchange;
    exchange.call.requestId = NewRequestId();
    std::string missingMember;
    // Each check runs only if the earlier ones passed, so the first failure decides the error and
    // no fault rule fires for a refused request.
    if (!ParseApiTarget(request.target, exchange.call)) {
        exchange.answer = ApiAnswer::Error(400, "InvalidParameter", "The request target could not be decoded.");
    } else if (auto error = mServices.checker.Check(exchange.call)) {
        exchange.answer = *error;
    } else if (!ApiActions::Knows(exchange.call.Param("Action"))) {
        exchange.answer = ApiAnswer::Error(404, "InvalidAction.NotFound", "Specified api is not found.");
    } else if (ApplyFaults(exchange, missingMember)) {
        exchange.answer = mServices.actions.Run(exchange.call);
        // The id is swapped or kept before the edits, and holding waits until the answer is
        // complete; a Hold that returns false drops the request.
        RepeatMediaId(exchange);
        EditAnswer(exchange);
        if (exchange.holdAnswer) exchange.dropped = !mServices.holds.Hold();
        if (exchange.dropAnswer) exchange.dropped = true;
    }

    // A dropped request closes the connection without a reply when the stream is known, and is
    // logged with an empty body.
    if (exchange.dropped) {
        if (connection) connection->Abort();
        Record(exchange, std::string());
        return;
    }
    const bool raw = exchange.raw;
    std::string body = raw ? exchange.rawBody : AnswerBody(exchange.call.requestId, exchange.answer, missingMember);
    response.status = exchange.answer.status;
    response.set_header("x-acs-request-id", exchange.call.requestId);
    // Padding applies only to JSON answers larger than their body, and it takes precedence over
    // trickling.
    if (!raw && exchange.paddedSize > body.size()) {
        SetPaddedContent(response, body, exchange.paddedSize);
    } else if (exchange.trickleMs > 0) {
        SetTrickledContent(response, body, exchange.trickleMs, mServices.holds);
    } else {
        response.set_content(body, raw ? "text/html" : kJsonType);
    }
    Record(exchange, body);
}

bool ApiDispatcher::ApplyFaults(Exchange &exchange, std::string &missingMember)
{
    const ApiCall &call = exchange.call;
    FaultContext context{call.Param("Action"), call.region, call.accessKeyId, call.requestId};
    // Delay and Hold act at once. Effects that shape the answer are only noted in the exchange and
    // are applied after the action has run.
    for (const FaultRule &rule : mServices.faults.Fire(context)) {
        switch (rule.effect) {
        case FaultEffect::Delay:
            exchange.dropped = !mServices.holds.Sleep(rule.delayMs);
            break;
        case FaultEffect::Hold:
            exchange.dropped = !mServices.holds.Hold();
            break;
        case FaultEffect::Hook:
            if (rule.hook) rule.hook(context);
            break;
        case FaultEffect::Error:
            // An error or raw answer stops the loop, so later rules in the list are not applied
            // and the action does not run.
            exchange.answer = ApiAnswer::Error(rule.status, rule.code, rule.message);
            return false;
        case FaultEffect::NotJson:
            exchange.answer = ApiAnswer();
            exchange.answer.status = rule.status;
            exchange.raw = true;
            exchange.rawBody = rule.body;
            return false;
        case FaultEffect::MissingMember:
            // When several such rules fire, the member named by the last one is removed.
            missingMember = rule.member;
            break;
        case FaultEffect::RepeatMediaId:
            exchange.repeatMediaId = true;
            break;
        case FaultEffect::SetMember:
        case FaultEffect::RefuseCredential:
        case FaultEffect::Oversized:
        case FaultEffect::UploadEndpoint:
            exchange.edits.push_back(rule);
            break;
        case FaultEffect::HoldAnswer:
            exchange.holdAnswer = true;
            break;
        case FaultEffect::Trickle:
            exchange.trickleMs = rule.delayMs;
            break;
        case FaultEffect::DropConnection:
            exchange.dropped = true;
            break;
        case FaultEffect::DropAnswer:
            exchange.dropAnswer = true;
            break;
        }
        // An interrupted Delay or Hold, or a DropConnection, ends the loop with dropped set.
        if (exchange.dropped) return false;
    }
    return true;
}

void ApiDispatcher::EditAnswer(Exchange &exchange)
{
    Json::Value &document = exchange.answer.document;
    // An error answer from the action is left as is, and its pending edits are discarded.
    if (exchange.answer.IsError()) return;
    for (const FaultRule &rule : exchange.edits) {
        if (rule.effect == FaultEffect::SetMember) {
            document[rule.member] = ParseValue(rule.value);
        } else if (rule.effect == FaultEffect::RefuseCredential && document.isMember("UploadAuth")) {
            document["UploadAuth"] = RefusedUploadAuth();
        } else if (rule.effect == FaultEffect::Oversized) {
            // The size from the last Oversized rule wins; Handle uses it only when it exceeds the
            // body.
            exchange.paddedSize = rule.size;
        } else if (rule.effect == FaultEffect::UploadEndpoint) {
            SetUploadEndpoint(document, rule.value);
        }
    }
}

std::string ApiDispatcher::AnswerBody(const std::string &requestId, const ApiAnswer &answer,
                                      const std::string &missingMember)
{
    // Works on a copy, so the answer kept in the exchange stays without RequestId.
    Json::Value document = answer.document;
    document["RequestId"] = requestId;
    if (answer.IsError()) {
        document["Recommend"] = kRecommendBase + answer.errorCode;
    } else if (!missingMember.empty()) {
        // The member is removed after all edits, so it disappears even if a SetMember rule has
        // just set it.
        document.removeMember(missingMember);
    }
    return WriteJson(document);
}

void ApiDispatcher::RepeatMediaId(Exchange &exchange)
{
    if (exchange.answer.IsError()) return;
    Json::Value &document = exchange.answer.document;
    // A successful answer with an id stores that id unless its request carried RepeatMediaId, in
    // which case the stored id replaces its own. With nothing stored yet, the rule has no effect
    // and the id is stored.
    for (const char *member : {"VideoId", "ImageId"}) {
        if (!document.isMember(member)) continue;
        std::lock_guard<std::mutex> lock(mMediaIdMutex);
        if (exchange.repeatMediaId && !mLastMediaId.empty()) {
            document[member] = mLastMediaId;
        } else {
            mLastMediaId = document[member].asString();
        }
    }
}

void ApiDispatcher::Record(const Exchange &exchange, const std::string &body)
{
    ApiRequestRecord record;
    record.requestId = exchange.call.requestId;
    record.action = exchange.call.Param("Action");
    record.region = exchange.call.region;
    record.params = exchange.call.params;
    // Status 0 marks a dropped request in the log.
    record.status = exchange.dropped ? 0 : exchange.answer.status;
    record.errorCode = exchange.answer.errorCode;
    record.body = body;
    mServices.log.Append(std::move(record));
}

httplib::Server::HandlerResponse ApiDispatcher::HandleLibraryError(const httplib::Request &request,
                                                                   httplib::Response &response)
{
    // The header means Handle has already built this reply, so the library's own response is left
    // alone.
    if (response.has_header("x-acs-request-id")) return httplib::Server::HandlerResponse::Unhandled;
    const std::string requestId = NewRequestId();
    const bool get = request.method == "GET";
    // Keeps the status the library chose; any method other than GET gets the method error.
    ApiAnswer answer = ApiAnswer::Error(response.status, get ? "InvalidRequest" : "UnsupportedHTTPMethod",
                                        get ? "The request could not be understood." : "Only GET is served.");
    response.set_header("x-acs-request-id", requestId);
    response.set_content(AnswerBody(requestId, answer, std::string()), kJsonType);
    return httplib::Server::HandlerResponse::Handled;
}

std::string ApiDispatcher::HeadErrorResponse(int status, const std::string &code, const std::string &message)
{
    const std::string requestId = NewRequestId();
    std::string body = AnswerBody(requestId, ApiAnswer::Error(status, code, message), std::string());
    // A complete HTTP/1.1 response as text, with an exact Content-Length and a closing connection.
    return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) + "\r\nContent-Type: " + kJsonType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nx-acs-request-id: " + requestId +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace VodOpenApiEmulator
