#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KuvTest {

// A raw TCP server on 127.0.0.1 that answers each connection with canned
// bytes and closes it, for responses no well-behaved server writes.
class CannedHttpServer
{
public:
    // Every connection gets the same answer.
    explicit CannedHttpServer(std::string response);
    // The n-th connection gets the n-th answer; the last one repeats.
    explicit CannedHttpServer(std::vector<std::string> responses);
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

    std::vector<std::string> mResponses;
    std::size_t mAnswered = 0;
    int mListener = -1;
    int mPort = -1;
    bool mStop = false;
    std::mutex mMutex;
    std::string mLastRequest;
    std::thread mThread;
};

} // namespace KuvTest
