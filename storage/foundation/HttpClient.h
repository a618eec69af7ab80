#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "storage/foundation/HttpRequest.h"
#include "storage/foundation/HttpResponse.h"

namespace QuendalCloud {
namespace YSS {

// Performs one HTTP exchange; carries the client-wide switch that stops all
// traffic and the interruptible wait between retries.
class HttpClient
{
public:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    virtual ~HttpClient() = default;

    // Never null; failures come back in the response's status.
    virtual std::shared_ptr<HttpResponse> makeRequest(const std::shared_ptr<HttpRequest>& request) = 0;

    // Stops running transfers at their next progress tick and wakes every
    // waitForRetry.
    void disable();
    void enable();
    bool isEnable() const { return !mDisabled.load(); }

    // Sleeps ms milliseconds or until disable; 0 and negative return at once.
    void waitForRetry(int ms);

private:
    std::atomic<bool> mDisabled{false};
    std::mutex mRetryMutex;
    std::condition_variable mRetrySignal;
};

} // namespace YSS
} // namespace QuendalCloud
