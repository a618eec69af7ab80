#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/foundation/CurlSlot.h"

namespace QuendalCloud {
namespace YSS {

// The slots of one client. Grows lazily (2, then doubling) up to maxHandles;
// a slot is either idle here or lent to one exchange.
class CurlHandlePool
{
public:
    CurlHandlePool(int maxHandles, int requestTimeoutMs, int connectTimeoutMs, int lowSpeedLimitBytes = 1);
    CurlHandlePool(const CurlHandlePool&) = delete;
    CurlHandlePool& operator=(const CurlHandlePool&) = delete;
    // Waits for every lent slot, then cleans all of them up.
    ~CurlHandlePool();

    // An idle slot, growing the pool when none is idle and waiting only while
    // a lent slot can still come back. Null when the pool is shutting down or
    // no slot can be had.
    CurlSlot* Acquire();
    // Takes back a lent slot whose handle has not performed.
    void Release(CurlSlot* slot);
    // Takes back a lent slot after an exchange: its handle is cleaned up (its
    // connection stays in the slot's share) and a fresh one takes its place.
    void Recycle(CurlSlot* slot);

    void ApplyDefaults(CURL* handle) const;
    void Shutdown();

    std::size_t Created() const;
    std::size_t Idle() const;

private:
    bool Grow();
    // A slot with its share and first handle, or null when libcurl has none.
    std::unique_ptr<CurlSlot> NewSlot() const;
    // A fresh handle with the defaults, bound to the slot's share.
    CURL* NewHandle(CurlSlot& slot) const;
    static void Destroy(CurlSlot& slot);

    const std::size_t mMaxHandles;
    const long mRequestTimeoutMs;
    const long mConnectTimeoutMs;
    const long mLowSpeedLimitBytes;
    // Every slot made, lent or idle; only Shutdown takes them away.
    std::vector<std::unique_ptr<CurlSlot>> mSlots;
    std::vector<CurlSlot*> mIdle;
    bool mShuttingDown = false;
    mutable std::mutex mMutex;
    std::condition_variable mReturned;
    std::mutex mGrowMutex;
};

} // namespace YSS
} // namespace QuendalCloud
