#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace YssEmulator {

class ConnectionStream;

// The server library's server with the connection loop taken over: every request
// head is read raw first (handlers see header values exactly as sent, and the
// library's own range handling stays out), and a handler can drop the connection.
class HttpServer : public httplib::Server {
public:
    // Full HTTP response text for a head that cannot be handed to the library.
    using HeadErrorResponder = std::function<std::string(int status, const std::string &code,
                                                         const std::string &message)>;

    HttpServer(size_t threads, HeadErrorResponder headErrorResponder);

    // Binds host:port (0: any free port) and serves on thread until stop(); returns
    // once requests are served, with the port, or -1 when it cannot bind.
    int ListenInBackground(const std::string &host, int port, std::thread &thread);

    // The connection a request arrived on, while its handler runs.
    ConnectionStream *StreamFor(const httplib::Request &request) const;

private:
    bool process_and_close_socket(socket_t sock) override;
    bool Stopping() const;
    void Register(const httplib::Request *request, ConnectionStream *stream);
    void Unregister(const httplib::Request *request);

    HeadErrorResponder mHeadErrorResponder;
    mutable std::mutex mMutex;
    std::map<const httplib::Request *, ConnectionStream *> mStreams;
};

}  // namespace YssEmulator
