/*
 * Runs the library's HTTP server with its own loop for each connection. Each request head is read
 * raw from a ConnectionStream and checked for size. It is then stripped of Range lines and fed
 * back so the library parses and routes it, while handlers still get the raw header values. While
 * a handler runs, its request is mapped to its stream under a lock so StreamFor can reach the
 * connection. A connection serves up to 1000 requests and ends on an oversized or refused head, an
 * abort, or a request to close after answering.
 */
#include "tools/emulator/HttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "tools/emulator/ConnectionStream.h"
#include "tools/emulator/RawRequestHead.h"

namespace YssEmulator {

namespace {

// Used for each read on the stream and also as the wait for a connection's first request.
constexpr int kReadTimeoutMs = 30000;
constexpr int kWriteTimeoutMs = 30000;
// Idle wait between requests on a kept-alive connection, in seconds; the loop turns it into 5000
// ms.
constexpr int kKeepAliveSeconds = 5;
constexpr int kRequestsPerConnection = 1000;
constexpr size_t kMaxHeaderLine = 8192;
constexpr size_t kMaxHead = 64 * 1024;
constexpr int kStartWaitMs = 5000;

}  // namespace

HttpServer::HttpServer(size_t threads, HeadErrorResponder headErrorResponder)
    : mHeadErrorResponder(std::move(headErrorResponder))
{
    // Each server runs its connections on a thread pool of the given size.
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Only announced by the library; the connection loop below enforces them.
    set_keep_alive_max_count(kRequestsPerConnection);
    set_keep_alive_timeout(kKeepAliveSeconds);
}

int HttpServer::ListenInBackground(const std::string &host, int port, std::thread &thread)
{
    // bind_to_any_port returns the port it chose, so a port of 0 becomes a real one; a failed bind
    // gives -1 either way.
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    thread = std::thread([this] { listen_after_bind(); });
    // stop() is ignored until the listen loop runs, so return only once it does.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMs);
    while (!is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // After the 5 s wait the port is returned even if the listen loop has not started yet.
    return bound;
}

ConnectionStream *HttpServer::StreamFor(const httplib::Request &request) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mStreams.find(&request);
    return it == mStreams.end() ? nullptr : it->second;
}

// True once the listening socket has been invalidated, as stop() does; this test is handed to each
// ConnectionStream.
bool HttpServer::Stopping() const { return svr_sock_ == INVALID_SOCKET; }

void HttpServer::Register(const httplib::Request *request, ConnectionStream *stream)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStreams[request] = stream;
}

void HttpServer::Unregister(const httplib::Request *request)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStreams.erase(request);
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    // Head and body go out in separate writes; without this the body waits for
    // the client's delayed acknowledgement of the head.
    const int noDelay = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    ConnectionStream stream(sock, [this] { return Stopping(); }, kReadTimeoutMs, kWriteTimeoutMs);
    for (int served = 0; served < kRequestsPerConnection; ++served) {
        // The first request may take the full read timeout, but later ones must begin within the
        // keep-alive window.
        if (!stream.WaitForRequest(served == 0 ? kReadTimeoutMs : kKeepAliveSeconds * 1000)) break;
        std::string head;
        // A single line over 8 KiB, or a head over 64 KiB in all, counts as too large.
        ConnectionStream::HeadStatus status = stream.ReadHead(head, kMaxHeaderLine, kMaxHead);
        if (status == ConnectionStream::HeadStatus::TooLarge) {
            stream.WriteAll(mHeadErrorResponder(400, "RequestHeaderSectionTooLarge",
                                                "Your request header section exceeds the maximum allowed size."));
            break;
        }
        if (status != ConnectionStream::HeadStatus::Ok) break;
        RawRequestHead raw;
        // When the raw parse fails, the headers stay as the library reads them.
        bool parsed = ParseRawRequestHead(head, raw);
        // The library answers a Range it dislikes by itself; ranges are the handler's.
        stream.Inject(RemoveHeaderLines(head, "Range"));
        const httplib::Request *registered = nullptr;
        bool closed = false;
        // The last allowed request on a connection is processed with the connection marked to
        // close.
        bool ok = process_request(stream, served + 1 == kRequestsPerConnection, closed,
                                  [&](httplib::Request &request) {
                                      if (parsed) {
                                          request.headers.clear();
                                          for (const auto &h : raw.headers) request.headers.emplace(h.first, h.second);
                                      }
                                      registered = &request;
                                      // Set only once the library has routed the request; it stays
                                      // null when the library refused the head earlier.
                                      Register(registered, &stream);
                                  });
        // The request's address is the map key, so it is removed before the next request reuses
        // the slot.
        if (registered) Unregister(registered);
        // A head the library refused before routing leaves the stream in an unknown place.
        if (!ok || closed || !registered || stream.Aborted() || stream.ClosingAfterResponse()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // The socket is always shut down and closed here, so true is returned however the loop ended.
    return true;
}

}  // namespace YssEmulator
