#include "storage/foundation/CurlHandlePool.h"

#include <algorithm>

#include <curl/curl.h>

namespace QuendalCloud {
namespace YSS {

CurlHandlePool::CurlHandlePool(int maxHandles, int requestTimeoutMs, int connectTimeoutMs)
    : mMaxHandles(maxHandles > 0 ? static_cast<std::size_t>(maxHandles) : 0),
      mRequestTimeoutMs(requestTimeoutMs),
      mConnectTimeoutMs(connectTimeoutMs)
{
}

CurlHandlePool::~CurlHandlePool()
{
    Shutdown();
}

void CurlHandlePool::ApplyDefaults(CURL* handle) const
{
    // Stall detection: at least one second, so that a short time-out never
    // switches it off.
    const long lowSpeedSeconds = std::max(1L, mRequestTimeoutMs / 1000);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(handle, CURLOPT_NETRC, 0L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, mConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
}

bool CurlHandlePool::Grow()
{
    std::lock_guard<std::mutex> growLock(mGrowMutex);
    std::size_t created;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        created = mCreated;
    }
    if (created >= mMaxHandles) {
        return false;
    }
    const std::size_t count = std::min(mMaxHandles - created, 2 * std::max<std::size_t>(created, 1));
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        CURL* handle = curl_easy_init();
        if (handle == nullptr) {
            break;
        }
        ApplyDefaults(handle);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mHandles.push_back(handle);
            ++mCreated;
        }
        mReturned.notify_one();
        any = true;
    }
    return any;
}

CURL* CurlHandlePool::Acquire()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mShuttingDown) {
                return nullptr;
            }
            if (!mHandles.empty()) {
                CURL* handle = mHandles.back();
                mHandles.pop_back();
                return handle;
            }
        }
        if (Grow()) {
            continue;
        }
        // The pool cannot grow: wait for a lent handle, but only while one
        // is lent out, so that a pool that never got a handle fails at once.
        std::unique_lock<std::mutex> lock(mMutex);
        mReturned.wait(lock, [this] {
            return mShuttingDown || !mHandles.empty() || mCreated == 0;
        });
        if (mShuttingDown || mHandles.empty()) {
            return nullptr;
        }
        CURL* handle = mHandles.back();
        mHandles.pop_back();
        return handle;
    }
}

void CurlHandlePool::Release(CURL* handle)
{
    if (handle == nullptr) {
        return;
    }
    // Notified under the lock: once the last lent handle is back, Shutdown may
    // return and the pool be destroyed, so nothing here may touch it afterwards.
    std::lock_guard<std::mutex> lock(mMutex);
    mHandles.push_back(handle);
    if (mShuttingDown) {
        mReturned.notify_all();
    } else {
        mReturned.notify_one();
    }
}

void CurlHandlePool::Recycle(CURL* handle, bool replace)
{
    curl_easy_reset(handle);
    if (replace) {
        // A handle whose transfer failed is not reused when a fresh one can
        // be had.
        if (CURL* fresh = curl_easy_init()) {
            curl_easy_cleanup(handle);
            handle = fresh;
        }
    }
    ApplyDefaults(handle);
    Release(handle);
}

void CurlHandlePool::Shutdown()
{
    std::vector<CURL*> handles;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mShuttingDown = true;
        mReturned.notify_all();
        mReturned.wait(lock, [this] { return mHandles.size() == mCreated; });
        handles.swap(mHandles);
        mCreated = 0;
    }
    for (CURL* handle : handles) {
        curl_easy_cleanup(handle);
    }
}

std::size_t CurlHandlePool::Created() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCreated;
}

std::size_t CurlHandlePool::Idle() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHandles.size();
}

} // namespace YSS
} // namespace QuendalCloud
