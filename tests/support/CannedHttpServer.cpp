/*
 * Runs a loopback TCP listener on a background thread. For each connection it reads the request
 * head, writes back a fixed byte string and then closes the connection. The constructor binds and
 * listens before it starts the thread, so a client may connect as soon as construction returns.
 * serve polls in short slices, so the destructor's stop flag is noticed within about 20 ms. The
 * mutex guards the stop flag and the last request head, which the test thread reads while the
 * server thread writes them.
 */
#include "tests/support/CannedHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tests/support/LoopbackSocket.h"

namespace KuvTest {

CannedHttpServer::CannedHttpServer(std::string response)
    : CannedHttpServer(std::vector<std::string>{std::move(response)})
{
}

CannedHttpServer::CannedHttpServer(std::vector<std::string> responses) : mResponses(std::move(responses))
{
    // An empty list would leave nothing for answer to index, so it is refused before any socket is
    // opened.
    if (mResponses.empty()) {
        throw std::invalid_argument("no canned response");
    }
    mListener = BindLoopback(mPort);
    if (::listen(mListener, 16) != 0) {
        ::close(mListener);
        throw std::runtime_error("listen failed");
    }
    mThread = std::thread([this] { serve(); });
}

CannedHttpServer::~CannedHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mThread.join();
    ::close(mListener);
}

std::string CannedHttpServer::url(const std::string& path) const
{
    return LoopbackUrl(mPort, path);
}

std::string CannedHttpServer::lastRequest()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastRequest;
}

void CannedHttpServer::serve()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStop) {
                return;
            }
        }
        pollfd waiting{mListener, POLLIN, 0};
        // A 20 ms poll timeout is used instead of a blocking accept, so the loop keeps coming back
        // to check the stop flag.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int connection = ::accept(mListener, nullptr, nullptr);
        if (connection >= 0) {
            answer(connection);
            ::close(connection);
        }
    }
}

void CannedHttpServer::answer(int connection)
{
    timeval timeout{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    std::string head;
    char buffer[1024];
    // Reads until the blank line that ends the head, or until the peer closes, recv fails or the
    // two-second receive timeout runs out. Any body bytes that arrive in the same reads are kept
    // in head.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLastRequest = head;
    }
    // mAnswered is only touched on the server thread. With two responses, connections 0, 1 and 2
    // get indices 0, 1 and 1.
    const std::string& response = mResponses[std::min(mAnswered++, mResponses.size() - 1)];
    std::size_t sent = 0;
    while (sent < response.size()) {
        const ssize_t put = ::send(connection, response.data() + sent, response.size() - sent,
                                   MSG_NOSIGNAL);
        if (put <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(put);
    }
    ::shutdown(connection, SHUT_RDWR);
}

} // namespace KuvTest
