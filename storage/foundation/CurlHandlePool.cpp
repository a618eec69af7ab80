#include "storage/foundation/CurlHandlePool.h"

#include <algorithm>

#include <curl/curl.h>

namespace QuendalCloud {
namespace YSS {

namespace {

static_assert(CURL_LOCK_DATA_LAST <= std::tuple_size<decltype(CurlSlot::shareLocks)>::value,
              "a lock for every kind of shared data");

std::mutex& ShareLock(void* slot, curl_lock_data data)
{
    return static_cast<CurlSlot*>(slot)->shareLocks[static_cast<std::size_t>(data)];
}

void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* slot)
{
    ShareLock(slot, data).lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* slot)
{
    ShareLock(slot, data).unlock();
}

} // namespace

CurlHandlePool::CurlHandlePool(int maxHandles, int requestTimeoutMs, int connectTimeoutMs,
                               int lowSpeedLimitBytes)
    : mMaxHandles(maxHandles > 0 ? static_cast<std::size_t>(maxHandles) : 0),
      mRequestTimeoutMs(requestTimeoutMs),
      mConnectTimeoutMs(connectTimeoutMs),
      mLowSpeedLimitBytes(std::max(1, lowSpeedLimitBytes))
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
    // Whatever address a caller or a service hands us, libcurl speaks nothing
    // but HTTP(S): never its file, ftp or other protocols.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The path goes out as it was signed: libcurl would otherwise fold the keys
    // "." and ".." away as dot segments and address the bucket or the service.
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, mConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, mLowSpeedLimitBytes);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
}

CURL* CurlHandlePool::NewHandle(CurlSlot& slot) const
{
    CURL* handle = curl_easy_init();
    if (handle != nullptr) {
        ApplyDefaults(handle);
        curl_easy_setopt(handle, CURLOPT_SHARE, slot.share);
    }
    return handle;
}

std::unique_ptr<CurlSlot> CurlHandlePool::NewSlot() const
{
    auto slot = std::make_unique<CurlSlot>();
    slot->share = curl_share_init();
    if (slot->share == nullptr) {
        return nullptr;
    }
    curl_share_setopt(slot->share, CURLSHOPT_LOCKFUNC, &LockShare);
    curl_share_setopt(slot->share, CURLSHOPT_UNLOCKFUNC, &UnlockShare);
    curl_share_setopt(slot->share, CURLSHOPT_USERDATA, slot.get());
    for (const curl_lock_data data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION}) {
        curl_share_setopt(slot->share, CURLSHOPT_SHARE, data);
    }
    slot->handle = NewHandle(*slot);
    if (slot->handle == nullptr) {
        Destroy(*slot);
        return nullptr;
    }
    return slot;
}

void CurlHandlePool::Destroy(CurlSlot& slot)
{
    // The handle first: a share still in use cannot be cleaned up.
    if (slot.handle != nullptr) {
        curl_easy_cleanup(slot.handle);
        slot.handle = nullptr;
    }
    if (slot.share != nullptr) {
        curl_share_cleanup(slot.share);
        slot.share = nullptr;
    }
}

bool CurlHandlePool::Grow()
{
    std::lock_guard<std::mutex> growLock(mGrowMutex);
    std::size_t created;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        created = mSlots.size();
    }
    if (created >= mMaxHandles) {
        return false;
    }
    const std::size_t count = std::min(mMaxHandles - created, 2 * std::max<std::size_t>(created, 1));
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<CurlSlot> slot = NewSlot();
        if (!slot) {
            break;
        }
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mShuttingDown) {
                Destroy(*slot);
                return any;
            }
            mIdle.push_back(slot.get());
            mSlots.push_back(std::move(slot));
        }
        mReturned.notify_one();
        any = true;
    }
    return any;
}

CurlSlot* CurlHandlePool::Acquire()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mShuttingDown) {
                return nullptr;
            }
            if (!mIdle.empty()) {
                CurlSlot* slot = mIdle.back();
                mIdle.pop_back();
                return slot;
            }
        }
        if (Grow()) {
            continue;
        }
        std::unique_lock<std::mutex> lock(mMutex);
        // Fail at once when no slot is lent that could come back, or when
        // libcurl made none although there is room.
        if (!mShuttingDown && mIdle.empty() && (mSlots.empty() || mSlots.size() < mMaxHandles)) {
            return nullptr;
        }
        mReturned.wait(lock, [this] {
            return mShuttingDown || !mIdle.empty() || mSlots.size() < mMaxHandles;
        });
        if (mShuttingDown) {
            return nullptr;
        }
        if (!mIdle.empty()) {
            CurlSlot* slot = mIdle.back();
            mIdle.pop_back();
            return slot;
        }
        // A slot was dropped: there is room to grow again.
    }
}

void CurlHandlePool::Release(CurlSlot* slot)
{
    if (slot == nullptr) {
        return;
    }
    // Notified under the lock: once the last lent slot is back, Shutdown may
    // return and the pool be destroyed, so nothing here may touch it afterwards.
    std::lock_guard<std::mutex> lock(mMutex);
    mIdle.push_back(slot);
    if (mShuttingDown) {
        mReturned.notify_all();
    } else {
        mReturned.notify_one();
    }
}

void CurlHandlePool::Recycle(CurlSlot* slot)
{
    if (slot == nullptr) {
        return;
    }
    curl_easy_cleanup(slot->handle);
    slot->handle = NewHandle(*slot);
    if (slot->handle != nullptr) {
        Release(slot);
        return;
    }
    // Without a fresh handle the slot is dropped, and the pool may grow into
    // its place later.
    std::unique_ptr<CurlSlot> dropped;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = std::find_if(mSlots.begin(), mSlots.end(),
                                        [slot](const std::unique_ptr<CurlSlot>& s) { return s.get() == slot; });
        dropped = std::move(*found);
        mSlots.erase(found);
        mReturned.notify_all();
    }
    Destroy(*dropped);
}

void CurlHandlePool::Shutdown()
{
    std::vector<std::unique_ptr<CurlSlot>> slots;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mShuttingDown = true;
        mReturned.notify_all();
        mReturned.wait(lock, [this] { return mIdle.size() == mSlots.size(); });
        slots.swap(mSlots);
        mIdle.clear();
    }
    for (const auto& slot : slots) {
        Destroy(*slot);
    }
}

std::size_t CurlHandlePool::Created() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSlots.size();
}

std::size_t CurlHandlePool::Idle() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mIdle.size();
}

} // namespace YSS
} // namespace QuendalCloud
