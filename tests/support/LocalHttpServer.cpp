#include "tests/support/LocalHttpServer.h"

#include <chrono>
#include <stdexcept>

#include "tests/support/LoopbackSocket.h"

namespace KuvTest {

LocalHttpServer::LocalHttpServer(int workerThreads)
{
    // Accepted connections run on a pool of workerThreads threads. Any connections beyond that
    // number wait in the pool's queue.
    mServer.new_task_queue = [workerThreads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(workerThreads));
    };
}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

void LocalHttpServer::start()
{
    mPort = mServer.bind_to_any_port("127.0.0.1");
    if (mPort <= 0) {
        throw std::runtime_error("cannot bind the local HTTP server");
    }
    mThread = std::thread([this] { mServer.listen_after_bind(); });
    // listen_after_bind runs on the new thread, so start polls every 1 ms until the server reports
    // that it is running.
    while (!mServer.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LocalHttpServer::stop()
{
    // The thread is joinable only after start. That makes stop do nothing before start, and
    // nothing on a second call such as the destructor's after an explicit stop.
    if (mThread.joinable()) {
        mServer.stop();
        mThread.join();
    }
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return LoopbackUrl(mPort, path);
}

} // namespace KuvTest
