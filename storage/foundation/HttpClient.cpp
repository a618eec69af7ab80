#include "storage/foundation/HttpClient.h"

#include <chrono>

namespace QuendalCloud {
namespace YSS {

void HttpClient::disable()
{
    // Set and notify under the lock so that a waiter cannot test the flag,
    // miss the notification and then sleep out its whole delay.
    std::lock_guard<std::mutex> lock(mRetryMutex);
    mDisabled.exchange(true);
    mRetrySignal.notify_all();
}

void HttpClient::enable()
{
    mDisabled.exchange(false);
}

void HttpClient::waitForRetry(int ms)
{
    if (ms <= 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(mRetryMutex);
    mRetrySignal.wait_until(lock, deadline, [this] { return mDisabled.load(); });
}

} // namespace YSS
} // namespace QuendalCloud
