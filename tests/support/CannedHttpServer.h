#pragma once

#include <mutex>
#include <string>
#include <thread>

namespace KuvTest {

// A raw TCP server on 127.0.0.1 that answers every connection with the same
// bytes and closes it, for responses no well-behaved server writes.
class CannedHttpServer
{
public:
    explicit CannedHttpServer(std::string response);
    ~CannedHttpServer();
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    int port() const { return mPort; }
    std::string url(const std::string& path) const;
    // The request head of the last connection.
    std::string lastRequest();

private:
    void serve();
    void answer(int connection);

    std::string mResponse;
    int mListener = -1;
    int mPort = -1;
    bool mStop = false;
    std::mutex mMutex;
    std::string mLastRequest;
    std::thread mThread;
};

} // namespace KuvTest
