/*
 * Sends one HTTP request per call through libcurl, on a handle borrowed from the client's
 * CurlHandlePool and handed back through Recycle once the exchange ends. exchange fills a
 * TransferContext on its stack, builds the header list, wires the CurlCallbacks to that context,
 * performs the transfer and turns any failure into a status code of 200000 plus the CURLcode.
 * Every callback works on the same context: Read feeds the request body up to its declared length,
 * Header records headers and the status line, Write attaches the response stream at the first body
 * piece and caps in-memory documents, and Progress stops transfers on disable, on an overdue
 * answer, and adjusts rate limits. makeRequest notes where the request body's read position stood,
 * restores it afterwards, and makes sure every response has a body stream.
 */
#include "storage/foundation/CurlHttpClient.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <curl/curl.h>

#include "storage/foundation/Crc64.h"
#include "storage/foundation/CurlHandlePool.h"
#include "storage/foundation/HeaderLine.h"
#include "storage/foundation/LogRedaction.h"
#include "storage/foundation/SdkLog.h"
#include "storage/foundation/TransferRateLimiter.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kLogTag[] = "CurlHttpClient";

// Uses ">" Info, so it is true only at Debug level or above with a callback set; the debug SdkLog
// calls below are skipped entirely otherwise.
bool DebugLogOn()
{
    return GetSdkLogCallback() != nullptr && GetSdkLogLevel() > LogLevelInfo;
}

// A length as "%.*s" takes it.
int PrintLength(std::size_t size)
{
    // The precision of "%.*s" is an int, so a larger size is clamped to INT_MAX instead of
    // converting to a wrong value.
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

// The declared length, or -1 when absent or not a number.
std::int64_t DeclaredLength(const HttpRequest& request)
{
    // Leading digits count: "12abc" gives 12, while "abc" or "-5" give -1. LLONG_MAX is rejected
    // because strtoll returns it on overflow, so an overflowing number counts as no number.
    if (!request.hasHeader(Http::CONTENT_LENGTH)) {
        return -1;
    }
    const std::string text = request.header(Http::CONTENT_LENGTH);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || value < 0 || value == LLONG_MAX) {
        return -1;
    }
    return value;
}

bool BreaksHeaderLine(const std::string& text)
{
    // Built with an explicit length of 3 so the NUL is part of the set; a string built from the
    // literal alone would stop before it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The first header that would not go out as one line, or null when all do;
// sending it would let its text inject further headers.
const std::string* FindUnsafeHeader(const HttpRequest& request)
{
    for (const auto& header : request.headers()) {
        // Empty values are skipped because BuildHeaderList never sends them, so they cannot break
        // a line.
        if (!header.second.empty() &&
            (BreaksHeaderLine(header.first) || BreaksHeaderLine(header.second))) {
            return &header.first;
        }
    }
    return nullptr;
}

void AppendLine(curl_slist*& list, const char* line)
{
    // When appending fails, libcurl returns null and the list built so far stays intact; keeping
    // the old pointer avoids losing it, and only this one line is missing.
    if (curl_slist* next = curl_slist_append(list, line)) {
        list = next;
    }
}

curl_slist* BuildHeaderList(const HttpRequest& request)
{
    curl_slist* list = nullptr;
    for (const auto& header : request.headers()) {
        // An empty value keeps a header out of the request.
        if (header.second.empty()) {
            continue;
        }
        // The temporary line lives until the end of this statement, which is long enough because
        // curl_slist_append copies it.
        AppendLine(list, (header.first + ": " + header.second).c_str());
    }
    // Takes libcurl's own "Expect: 100-continue" out of the request.
    AppendLine(list, "Expect:");
    // The signature covers the Content-Type line: without a type of ours,
    // libcurl's form type for POST would go out unsigned.
    if (request.header(Http::CONTENT_TYPE).empty()) {
        // header() returns an empty string both for an absent type and an empty one, so either
        // case blanks libcurl's default.
        AppendLine(list, "Content-Type:");
    }
    return list;
}

void FailWithoutTransfer(HttpResponse& response, CURLcode code, const std::string& detail)
{
    // Offsetting by 200000 keeps a transport failure apart from any HTTP status; for example,
    // CURLE_FAILED_INIT (2) becomes 200002.
    response.setStatusCode(200000 + static_cast<int>(code));
    response.setStatusMsg(std::string(curl_easy_strerror(code)) + "." + detail);
}

std::string ContentSuffix(const std::shared_ptr<std::iostream>& body)
{
    if (!body) {
        return ". Caused by content is null.";
    }
    // bad() is checked first because fail() is also true when badbit is set, so the order picks
    // the more specific message.
    if (body->bad()) {
        return ". Caused by content is in bad state(Read/writing error on i/o operation).";
    }
    if (body->fail()) {
        return ". Caused by content is in fail state(Logical error on i/o operation).";
    }
    return std::string();
}

std::string FailureMessage(CURLcode code, const HttpResponse& response, const char* errorBuffer)
{
    std::string message = curl_easy_strerror(code);
    // A write error comes from Write returning 0, so the reason lies in the body stream's state
    // and not in libcurl's error buffer.
    if (code == CURLE_WRITE_ERROR) {
        return message + ContentSuffix(response.body());
    }
    return message + "." + errorBuffer;
}

// False when the stream the body was written into could not take its last
// bytes: a download that never fully reached its file is no success.
bool BodyFlushed(const HttpResponse& response, std::streamoff start)
{
    const auto& body = response.body();
    // A start of -1 means no stream was attached, or its position was unknown, so there is nothing
    // to check.
    if (!body || start < 0) {
        return true;
    }
    // A failed flush sets badbit, and fail() reports that bit too.
    body->flush();
    return !body->fail();
}

// A failed download leaves the caller's stream where the body began, so that
// a retry overwrites what arrived.
void RewindResponseBody(const HttpRequest& request, HttpResponse& response, std::streamoff start)
{
    const auto& body = response.body();
    if (!body || start < 0) {
        return;
    }
    body->flush();
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "request(%p) setResponseBody, tellp:%lld, recvBodyPos:%lld",
               static_cast<const void*>(&request), static_cast<long long>(body->tellp()),
               static_cast<long long>(start));
    }
    // The state must be cleared first, because seekp does nothing on a stream whose failbit is
    // set.
    body->clear();
    body->seekp(start);
}

} // namespace

// One per exchange, living on exchange's stack. Its address is the user data of every callback, so
// it must outlive curl_easy_perform.
struct CurlHttpClient::TransferContext
{
    using Clock = std::chrono::steady_clock;

    const CurlHttpClient* client = nullptr;
    CURL* handle = nullptr;
    HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
    // Progress counts the request body's bytes against its length when there
    // is one; else the answer's bytes against the answer's length.
    bool countsSent = false;
    std::int64_t transferred = 0;
    // Starts as the declared request length; Header replaces it with the download length when the
    // transfer counts received bytes.
    std::int64_t total = -1;
    // Answer body bytes received.
    std::int64_t received = 0;
    // A document answer (or an error answer) waits at most the deadline from
    // the end of the request body, and is read up to the cap.
    bool documentAnswer = false;
    bool errorAnswer = false;
    bool bodySent = false;
    // The clock for the answer deadline starts at the first Progress tick after bodySent is set,
    // not at the moment the last byte went out.
    Clock::time_point answerWaitStart;
    bool answerWaitStarted = false;
    bool deadlinePassed = false;
    bool documentTooLarge = false;
    // Upload bytes read so far and the declared request length (-1 unknown):
    // never read beyond what "Content-Length" announced.
    std::int64_t sent = 0;
    std::int64_t uploadLimit = -1;
    // Where the request body began (-1 unknown), for libcurl to send it again.
    std::streamoff bodyStart = -1;
    // Set when the body ended before its declared length.
    bool bodyCutShort = false;
    // The response stream is attached at the first body piece, when the final status code is
    // already known.
    bool firstWrite = true;
    std::streamoff responseBodyStart = -1;
    ProgressFunction progress;
    void* progressUserData = nullptr;
    // Both CRCs are running values, each piece seeded with the previous result; exchange reports
    // sendCrc for POST and PUT and recvCrc for everything else.
    bool checkCrc64 = false;
    std::uint64_t sendCrc = 0;
    std::uint64_t recvCrc = 0;
    // These start at 0 and exist only so ApplyRates can skip a setopt when the limiter's rate has
    // not changed.
    int lastSendRate = 0;
    int lastRecvRate = 0;

    // step is the byte count of this piece; transferred and total are the running figures.
    void reportProgress(std::size_t step) const
    {
        if (progress) {
            progress(step, transferred, total, progressUserData);
        }
    }
};

// libcurl's C callbacks; none lets an exception out.
struct CurlCallbacks
{
    using Context = CurlHttpClient::TransferContext;

    // Returning the full length lets the transfer go on, and 0 makes libcurl abort it; any
    // exception becomes such an abort.
    static std::size_t Header(char* line, std::size_t size, std::size_t count, void* data)
    {
        const std::size_t length = size * count;
        auto* context = static_cast<Context*>(data);
        if (context == nullptr || context->response == nullptr) {
            return length;
        }
        try {
            std::string name;
            std::string value;
            // Each status line, interim or redirect ones included, overwrites the earlier one's
            // outcome, so the last status line before the body decides.
            if (ParseHeaderLine(line, length, name, value)) {
                context->response->setHeader(name, value);
            } else if (IsStatusLine(line, length)) {
                NoteStatusLine(*context, line, length);
            } else if (IsEndOfHeaders(line, length) && !context->countsSent &&
                       context->response->hasHeader(Http::CONTENT_LENGTH)) {
                // Only download-counted transfers take libcurl's length, and only at the blank
                // line ending the headers; libcurl reports -1 when the length is unknown.
                curl_off_t contentLength = -1;
                curl_easy_getinfo(context->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &contentLength);
                context->total = static_cast<std::int64_t>(contentLength);
            }
            return length;
        } catch (...) {
            return 0;
        }
    }

    // The status line is the message of an answer that brings no document.
    static void NoteStatusLine(Context& context, const char* line, std::size_t length)
    {
        std::string text(line, length);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
            text.pop_back();
        }
        const std::size_t blank = text.find(' ');
        // For "HTTP/1.1 404 Not Found", atoi reads from "404 ...", gives 404, so errorAnswer
        // becomes true and the whole line becomes the message. A line without a space gives status
        // 0, which also counts as an error.
        const int status = blank == std::string::npos ? 0 : std::atoi(text.c_str() + blank + 1);
        context.errorAnswer = status / 100 != 2;
        context.response->setStatusMsg(context.errorAnswer ? text : std::string());
    }

    // An answer read into memory is a document; its size is capped.
    static bool TakesDocumentBytes(Context& context, std::size_t length)
    {
        // Answers streamed to the caller are not capped.
        if (!context.documentAnswer && !context.errorAnswer) {
            return true;
        }
        const std::int64_t cap = context.client->mMaxDocumentBytes;
        // A cap of 0 or less means no cap. With a cap of 1000, 900 bytes received and a 200-byte
        // piece, 1100 > 1000: the piece is refused and ApplyAnswerLimits reports the overrun.
        if (cap > 0 && context.received + static_cast<std::int64_t>(length) > cap) {
            context.documentTooLarge = true;
            return false;
        }
        return true;
    }

    static void AttachResponseBody(Context& context)
    {
        long code = 0;
        curl_easy_getinfo(context.handle, CURLINFO_RESPONSE_CODE, &code);
        // Any non-2xx code, including 0 when none is known, sends the body to memory.
        if (code / 100 != 2) {
            // An error document is read from memory and never reaches the
            // caller's stream.
            context.response->setBody(std::make_shared<std::stringstream>());
            return;
        }
        // An empty creator counts as one that made no stream.
        const StreamCreator& creator = context.request->responseStreamCreator();
        // A null stream makes Write refuse the piece below, and the failure message then says the
        // content is null.
        context.response->setBody(creator ? creator() : nullptr);
        const auto& body = context.response->body();
        if (body) {
            // tellp gives -1 on a stream that cannot tell its position, and BodyFlushed and
            // RewindResponseBody then leave it alone.
            context.responseBodyStart = static_cast<std::streamoff>(body->tellp());
            if (DebugLogOn()) {
                SdkLog(LogLevelDebug, kLogTag, "request(%p) setResponseBody, recvBodyPos:%lld",
                       static_cast<void*>(context.request),
                       static_cast<long long>(context.responseBodyStart));
            }
        }
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user)
    {
        const std::size_t length = size * count;
        auto* context = static_cast<Context*>(user);
        // An empty piece is no error; 0 for a real piece ends the transfer.
        if (length == 0 || context == nullptr || context->response == nullptr) {
            return 0;
        }
        try {
            if (context->firstWrite) {
                context->firstWrite = false;
                AttachResponseBody(*context);
            }
            if (!TakesDocumentBytes(*context, length)) {
                return 0;
            }
            const auto& body = context->response->body();
            // fail() also covers a stream left broken by an earlier piece, so nothing more is
            // written after a failure.
            if (!body || body->fail()) {
                return 0;
            }
            body->write(data, static_cast<std::streamsize>(length));
            if (body->bad()) {
                return 0;
            }
            context->received += static_cast<std::int64_t>(length);
            // When the request body is what progress counts, received bytes are not added to that
            // count.
            if (!context->countsSent) {
                context->transferred += static_cast<std::int64_t>(length);
                context->reportProgress(length);
            }
            if (context->checkCrc64) {
                context->recvCrc = ComputeCrc64(context->recvCrc, data, length);
            }
            return length;
        } catch (...) {
            return 0;
        }
    }

    static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* user)
    {
        auto* context = static_cast<Context*>(user);
        if (context == nullptr || context->request == nullptr) {
            return 0;
        }
        try {
            std::size_t read = 0;
            const auto& body = context->request->body();
            std::size_t want = size * count;
            // The request is capped to what the declared length leaves: with a limit of 10, 8 sent
            // and 16384 asked, want becomes 2.
            if (context->uploadLimit >= 0) {
                const std::int64_t left = context->uploadLimit - context->sent;
                want = left <= 0 ? 0 : std::min<std::size_t>(want, static_cast<std::size_t>(left));
            }
            // With no body, or nothing left to send, read stays 0, which tells libcurl the body
            // has ended.
            if (body && want != 0) {
                body->read(buffer, static_cast<std::streamsize>(want));
                read = static_cast<std::size_t>(body->gcount());
            }
            context->sent += static_cast<std::int64_t>(read);
            // The end of the body, or reaching its declared size, lets AnswerOverdue start its
            // clock.
            if (read == 0 || context->sent == context->uploadLimit) {
                context->bodySent = true;
            }
            // Only with a known length is a short read an error. With a limit of 10 and a 7-byte
            // stream, the first read gets 7 of 10 and aborts. Without a length, a short read is
            // simply the end.
            if (read < want && context->uploadLimit >= 0) {
                // The server would wait for the missing bytes until it gives up
                // (a file cut short under a running upload): end it now.
                context->bodyCutShort = true;
                return CURL_READFUNC_ABORT;
            }
            context->transferred += static_cast<std::int64_t>(read);
            context->reportProgress(read);
            if (context->checkCrc64) {
                context->sendCrc = ComputeCrc64(context->sendCrc, buffer, read);
            }
            return read;
        } catch (...) {
            return CURL_READFUNC_ABORT;
        }
    }

    // libcurl sends a request again by itself when a reused connection died
    // before any answer; the body starts over from where it began.
    static int Seek(void* user, curl_off_t offset, int origin)
    {
        auto* context = static_cast<Context*>(user);
        if (context == nullptr || context->request == nullptr) {
            return CURL_SEEKFUNC_FAIL;
        }
        const auto& body = context->request->body();
        // Any other place is reached by reading through the body from its start.
        if (offset != 0 || origin != SEEK_SET || !body || context->bodyStart < 0) {
            return CURL_SEEKFUNC_CANTSEEK;
        }
        try {
            // The earlier reads may have set failbit at end of stream, and seekg would do nothing
            // while it is set.
            body->clear();
            body->seekg(context->bodyStart);
            if (body->fail()) {
                return CURL_SEEKFUNC_FAIL;
            }
        } catch (...) {
            return CURL_SEEKFUNC_FAIL;
        }
        // This undoes the abandoned attempt's counts, so progress goes back. bodySent is reset to
        // true only for an empty body, the deadline clock restarts, and the send CRC starts over.
        context->transferred -= context->sent;
        context->sent = 0;
        context->bodySent = context->uploadLimit == 0;
        context->answerWaitStarted = false;
        context->sendCrc = 0;
        return CURL_SEEKFUNC_OK;
    }

    static void ApplyRate(CURL* handle, const std::shared_ptr<TransferRateLimiter>& limiter,
                          int& lastRate, CURLoption option, bool force)
    {
        if (!limiter) {
            return;
        }
        // The limiter's rate is multiplied by 1024 into bytes per second for libcurl. The setopt
        // is repeated only when the rate changed, unless force asks for it.
        const int rate = limiter->rate();
        if (force || rate != lastRate) {
            lastRate = rate;
            curl_easy_setopt(handle, option, static_cast<curl_off_t>(rate) * 1024);
        }
    }

    static void ApplyRates(Context& context, bool force)
    {
        ApplyRate(context.handle, context.client->mSendRateLimiter, context.lastSendRate,
                  CURLOPT_MAX_SEND_SPEED_LARGE, force);
        ApplyRate(context.handle, context.client->mRecvRateLimiter, context.lastRecvRate,
                  CURLOPT_MAX_RECV_SPEED_LARGE, force);
    }

    // A document answer that has not ended within the deadline after the
    // request body went out; a trickle that beats the low-speed floor ends here.
    static bool AnswerOverdue(Context& context)
    {
        const int deadlineMs = context.client->mDocumentDeadlineMs;
        // Only document or error answers are timed, and only after the body is sent; a deadline of
        // 0 or less turns the check off.
        if (deadlineMs <= 0 || !(context.documentAnswer || context.errorAnswer) || !context.bodySent) {
            return false;
        }
        const Context::Clock::time_point now = Context::Clock::now();
        // The first tick after the body is sent only records the time; a later tick finding more
        // than deadlineMs elapsed reports the answer overdue.
        if (!context.answerWaitStarted) {
            context.answerWaitStarted = true;
            context.answerWaitStart = now;
            return false;
        }
        return now - context.answerWaitStart > std::chrono::milliseconds(deadlineMs);
    }

    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* context = static_cast<Context*>(user);
        if (context == nullptr || context->client == nullptr) {
            return 0;
        }
        try {
            // Stops running transfers within one tick of disable().
            if (!context->client->isEnable()) {
                // A nonzero return makes libcurl abort the transfer from within the callback.
                return 1;
            }
            if (AnswerOverdue(*context)) {
                // The flag lets ApplyAnswerLimits turn libcurl's abort into a timeout with its own
                // message.
                context->deadlinePassed = true;
                return 1;
            }
            ApplyRates(*context, false);
            return 0;
        } catch (...) {
            return 1;
        }
    }

    static int Debug(CURL* handle, curl_infotype type, char* data, std::size_t size, void*)
    {
        try {
            const void* address = static_cast<void*>(handle);
            if (GetSdkLogCallback() == nullptr) {
                return 0;
            }
            const int level = GetSdkLogLevel();
            if (type == CURLINFO_TEXT && level >= LogLevelInfo) {
                // libcurl names the URL of a request it sends again, a signed one included.
                const std::string text = RedactQueryCredentials(std::string(data, size));
                SdkLog(LogLevelInfo, kLogTag, "handle(%p)=> Info: %.*s", address, PrintLength(text.size()),
                       text.data());
            } else if (type == CURLINFO_HEADER_IN && level >= LogLevelDebug) {
                // Incoming headers are logged unchanged; only outgoing headers and info text pass
                // through redaction.
                SdkLog(LogLevelDebug, kLogTag, "handle(%p)=> Recv header: %.*s", address, PrintLength(size), data);
            } else if (type == CURLINFO_HEADER_OUT && level >= LogLevelDebug) {
                const std::string headers = RedactSecretHeaderLines(std::string(data, size));
                SdkLog(LogLevelDebug, kLogTag, "handle(%p)=> Send header: %.*s", address, PrintLength(headers.size()),
                       headers.data());
            }
        } catch (...) {
        }
        return 0;
    }
};

void CurlGlobalInit()
{
    // This is libcurl's process-wide initialisation with every feature enabled.
    curl_global_init(CURL_GLOBAL_ALL);
}

CurlHttpClient::CurlHttpClient(const ClientOptions& options)
    : mPool(new CurlHandlePool(options.maxConnections, options.requestTimeoutMs, options.connectTimeoutMs,
                               options.lowSpeedLimitBytes)),
      mUserAgent(options.userAgent),
      mProxyScheme(options.proxyScheme),
      mProxyHost(options.proxyHost),
      mProxyPort(options.proxyPort),
      mProxyUserName(options.proxyUserName),
      mProxyPassword(options.proxyPassword),
      mVerifySSL(options.verifySSL),
      mCaPath(options.caPath),
      mCaFile(options.caFile),
      mNetworkInterface(options.networkInterface),
      mSendRateLimiter(options.sendRateLimiter),
      mRecvRateLimiter(options.recvRateLimiter),
      mDocumentDeadlineMs(options.documentDeadlineMs),
      mMaxDocumentBytes(options.maxDocumentBytes)
{
}

CurlHttpClient::~CurlHttpClient()
{
    // Shutdown waits until every lent slot is back, so destruction blocks while any exchange is
    // still running.
    mPool->Shutdown();
}

std::size_t CurlHttpClient::createdHandles() const
{
    return mPool->Created();
}

void CurlHttpClient::setupHandle(TransferContext& context, void* headerList, char* errorBuffer) const
{
    // Every option is set again on each exchange, because a slot's handle is fresh after Recycle
    // and carries only the pool's defaults.
    CURL* handle = context.handle;
    const std::string url = context.request->url().toString();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());

    // A declared length must reach libcurl too: otherwise it frames the body
    // as chunked next to our "Content-Length", and a short body goes unnoticed.
    switch (context.request->method()) {
    case HttpMethod::Head:
        // HEAD asks for no body; GET needs nothing, since it is libcurl's default.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Post:
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        if (context.uploadLimit >= 0) {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(context.uploadLimit));
        }
        break;
    case HttpMethod::Put:
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        if (context.uploadLimit >= 0) {
            curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE,
                             static_cast<curl_off_t>(context.uploadLimit));
        }
        break;
    case HttpMethod::Delete:
        // Sent as a custom method name, so libcurl otherwise behaves as for GET.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    default:
        break;
    }

    curl_easy_setopt(handle, CURLOPT_USERAGENT, mUserAgent.c_str());
    // libcurl keeps the pointer and does not copy the list, so exchange frees it only after
    // Recycle has cleaned up the handle.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headerList));
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &context);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(handle, CURLOPT_READDATA, &context);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CurlCallbacks::Header);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlCallbacks::Write);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &CurlCallbacks::Read);
    curl_easy_setopt(handle, CURLOPT_SEEKDATA, &context);
    curl_easy_setopt(handle, CURLOPT_SEEKFUNCTION, &CurlCallbacks::Seek);

    if (mVerifySSL) {
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    if (!mCaPath.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAPATH, mCaPath.c_str());
    }
    if (!mCaFile.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, mCaFile.c_str());
    }
    if (!mProxyHost.empty()) {
        const std::string proxy = HttpSchemeToString(mProxyScheme) + "://" + mProxyHost;
        curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(mProxyPort));
        curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, mProxyUserName.c_str());
        curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, mProxyPassword.c_str());
    }
    if (!mNetworkInterface.empty()) {
        curl_easy_setopt(handle, CURLOPT_INTERFACE, mNetworkInterface.c_str());
    }
    if (GetSdkLogLevel() >= LogLevelInfo) {
        // Verbose output goes to Debug, which picks by type and level what reaches the log.
        curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &CurlCallbacks::Debug);
    }
    // The buffer must hold CURL_ERROR_SIZE bytes and live through the transfer. It is emptied
    // because libcurl writes to it only on failure, and FailureMessage then appends an empty text.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    errorBuffer[0] = '\0';
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &context);
    // Without NOPROGRESS set to 0, libcurl never calls the progress function, and deadline,
    // disable and rate checks would not run.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    // force is needed because the fresh handle carries no rate and lastRate starts at 0, which
    // could match a real rate of 0.
    CurlCallbacks::ApplyRates(context, true);
}

int CurlHttpClient::ApplyAnswerLimits(const TransferContext& context, int result, char* errorBuffer) const
{
    // Both are retried as a dropped connection is: the next attempt may be answered.
    if (context.deadlinePassed) {
        std::snprintf(errorBuffer, CURL_ERROR_SIZE, "The answer did not end within %d ms of the request.",
                      mDocumentDeadlineMs);
        return CURLE_OPERATION_TIMEDOUT;
    }
    if (context.documentTooLarge) {
        std::snprintf(errorBuffer, CURL_ERROR_SIZE, "The answer's document is larger than %lld bytes.",
                      static_cast<long long>(mMaxDocumentBytes));
        return CURLE_WRITE_ERROR;
    }
    return result;
}

int CurlHttpClient::exchange(HttpRequest& request, HttpResponse& response, std::streamoff bodyStart,
                             long& responseCode)
{
    // The check runs before a slot is taken, so a rejected request holds no handle.
    if (const std::string* unsafe = FindUnsafeHeader(request)) {
        FailWithoutTransfer(response, CURLE_BAD_FUNCTION_ARGUMENT,
                            "Header \"" + *unsafe + "\" does not fit on one line.");
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }
    CurlSlot* slot = mPool->Acquire();
    // Acquire returns null during shutdown, or when no handle can be made and none is lent out
    // that could come back.
    if (slot == nullptr) {
        FailWithoutTransfer(response, CURLE_FAILED_INIT, "No curl handle available.");
        return CURLE_FAILED_INIT;
    }
    CURL* handle = slot->handle;
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "request(%p) acquire curl handle:%p",
               static_cast<void*>(&request), static_cast<void*>(handle));
    }
    curl_slist* headerList = BuildHeaderList(request);
    char errorBuffer[CURL_ERROR_SIZE];
    TransferContext context;
    context.client = this;
    context.handle = handle;
    context.request = &request;
    context.response = &response;
    context.uploadLimit = DeclaredLength(request);
    context.bodyStart = bodyStart;
    // total is set before the empty-body adjustment, so it stays -1 when no length was declared.
    context.total = context.uploadLimit;
    // A PUT or POST without a body says so with a zero length instead of going out chunked.
    if (context.uploadLimit < 0 && !request.body()) {
        context.uploadLimit = 0;
    }
    context.countsSent = context.uploadLimit > 0 || (context.uploadLimit < 0 && request.body());
    context.bodySent = context.uploadLimit == 0;
    context.documentAnswer = request.answerIsDocument();
    context.progress = request.transferProgress();
    context.progressUserData = request.transferProgressUserData();
    context.checkCrc64 = request.checkCrc64();

    setupHandle(context, headerList, errorBuffer);
    CURLcode result = curl_easy_perform(handle);
    // A piece that Write accepted may still sit in the stream's buffer; only the flush shows
    // whether it reached its target.
    if (result == CURLE_OK && !BodyFlushed(response, context.responseBodyStart)) {
        result = CURLE_WRITE_ERROR;
    }
    // Read's abort would show up as an aborted-by-callback error; this replaces it with a read
    // error and the byte counts.
    if (context.bodyCutShort) {
        result = CURLE_READ_ERROR;
        const std::string detail = "Request body ended after " + std::to_string(context.sent) + " of " +
                                   std::to_string(context.uploadLimit) + " bytes.";
        std::snprintf(errorBuffer, CURL_ERROR_SIZE, "%s", detail.c_str());
    }
    // Applied last, so a passed deadline or an oversized document outranks a short body.
    result = static_cast<CURLcode>(ApplyAnswerLimits(context, result, errorBuffer));
    // libcurl reports 0 here when no answer arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode);
    if (result == CURLE_OK) {
        response.setStatusCode(static_cast<int>(responseCode));
    } else {
        response.setStatusCode(200000 + static_cast<int>(result));
        // An oversized document skips FailureMessage, which would otherwise replace the cap text
        // with the stream's state for a write error.
        response.setStatusMsg(context.documentTooLarge ? std::string(curl_easy_strerror(result)) + "." + errorBuffer
                                                       : FailureMessage(result, response, errorBuffer));
    }
    const bool sending = request.method() == HttpMethod::Post || request.method() == HttpMethod::Put;
    request.setCrc64Result(sending ? context.sendCrc : context.recvCrc);
    request.setTransferredBytes(context.transferred);

    // The handle is recycled before the header list is freed, so libcurl never holds a freed list.
    mPool->Recycle(slot);
    curl_slist_free_all(headerList);
    if (result != CURLE_OK) {
        // Only failures rewind; on success the stream stays just after the written body.
        RewindResponseBody(request, response, context.responseBodyStart);
    }
    return result;
}

std::shared_ptr<HttpResponse> CurlHttpClient::makeRequest(const std::shared_ptr<HttpRequest>& request)
{
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "request(%p) enter makeRequest", static_cast<void*>(request.get()));
    }
    auto response = std::make_shared<HttpResponse>(request);
    const auto requestBody = request->body();
    // tellg gives -1 on a stream that cannot tell its position; then Seek cannot rewind and no
    // restore follows.
    const std::streamoff readPosition =
        requestBody ? static_cast<std::streamoff>(requestBody->tellg()) : -1;

    long responseCode = 0;
    const int result = exchange(*request, *response, readPosition, responseCode);

    // Every response leaves with a body stream.
    if (response->body()) {
        // Flushed again because it may be the caller's stream or the in-memory error document.
        response->body()->flush();
    } else {
        response->setBody(std::make_shared<std::stringstream>());
    }
    // A retry sends the same body again from where it started.
    if (readPosition >= 0) {
        // clear first, because the transfer may have left failbit or eofbit set, and seekg does
        // nothing while failbit is set.
        requestBody->clear();
        requestBody->seekg(readPosition);
    }
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "request(%p) leave makeRequest, CURLcode:%d, ResponseCode:%d",
               static_cast<void*>(request.get()), result, static_cast<int>(responseCode));
    }
    return response;
}

} // namespace YSS
} // namespace QuendalCloud
