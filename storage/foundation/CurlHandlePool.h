#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

typedef void CURL;

namespace QuendalCloud {
namespace YSS {

// Idle libcurl easy handles of one client. Grows lazily (2, then doubling)
// up to maxHandles; a handle is either idle here or lent to one exchange.
class CurlHandlePool
{
public:
    CurlHandlePool(int maxHandles, int requestTimeoutMs, int connectTimeoutMs);
    CurlHandlePool(const CurlHandlePool&) = delete;
    CurlHandlePool& operator=(const CurlHandlePool&) = delete;
    // Waits for every lent handle, then cleans all of them up.
    ~CurlHandlePool();

    // An idle handle, growing the pool when none is idle and waiting only
    // while a lent handle can still come back. Null when the pool is shutting
    // down or no handle can be had.
    CURL* Acquire();
    // Takes back a lent handle as it is.
    void Release(CURL* handle);
    // Resets a lent handle (or, with replace, swaps it for a fresh one when
    // one can be had), applies the defaults and releases it.
    void Recycle(CURL* handle, bool replace);

    void ApplyDefaults(CURL* handle) const;
    void Shutdown();

    std::size_t Created() const;
    std::size_t Idle() const;

private:
    bool Grow();

    const std::size_t mMaxHandles;
    const long mRequestTimeoutMs;
    const long mConnectTimeoutMs;
    std::vector<CURL*> mHandles;
    std::size_t mCreated = 0;
    mutable std::mutex mMutex;
    std::condition_variable mReturned;
    std::atomic<bool> mShuttingDown{false};
    std::mutex mGrowMutex;
};

} // namespace YSS
} // namespace QuendalCloud
