#pragma once

#include <string>
#include <thread>

#include <httplib.h>

namespace KuvTest {

// A cpp-httplib server on 127.0.0.1 and a free port. Register handlers on
// server() first, then start(); the destructor stops it.
class LocalHttpServer
{
public:
    explicit LocalHttpServer(int workerThreads = 16);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return mServer; }
    // Binds, starts listening on a thread and returns once requests are served.
    void start();
    void stop();

    int port() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;

private:
    httplib::Server mServer;
    std::thread mThread;
    int mPort = -1;
};

} // namespace KuvTest
