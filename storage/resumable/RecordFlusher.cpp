/*
 * Runs the write callback on a thread of its own, at most once per interval and only when Changed
 * was called since the last write. Start and Stop share the thread and mStopping under mLock,
 * while mChanged is an atomic flag, so Changed never takes the lock.
 */
#include "storage/resumable/RecordFlusher.h"

#include <system_error>
#include <utility>

namespace QuendalCloud {
namespace YSS {

RecordFlusher::RecordFlusher(std::chrono::milliseconds interval, std::function<void()> write)
    : mInterval(interval), mWrite(std::move(write)), mChanged(false), mStopping(false)
{
}

RecordFlusher::~RecordFlusher()
{
    Stop();
}

void RecordFlusher::Start()
{
    std::lock_guard<std::mutex> lock(mLock);
    if (mThread.joinable()) {
        return;
    }
    mStopping = false;
    try {
        mThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
}

void RecordFlusher::Changed()
{
    mChanged.store(true, std::memory_order_relaxed);
}

void RecordFlusher::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(mLock);
        mStopping = true;
        // Moving the thread out under the lock means a second Stop, or the destructor after Stop,
        // finds nothing to join.
        thread.swap(mThread);
    }
    mWake.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void RecordFlusher::Run()
{
    std::unique_lock<std::mutex> lock(mLock);
    // The predicate makes wait_for return true as soon as mStopping is set, so a Stop mid-interval
    // ends the loop without a write.
    while (!mWake.wait_for(lock, mInterval, [this] { return mStopping; })) {
        if (!mChanged.exchange(false, std::memory_order_relaxed)) {
            continue;
        }
        // The write runs unlocked so Stop can set mStopping meanwhile; Stop then waits in join for
        // it to end.
        lock.unlock();
        mWrite();
        lock.lock();
    }
}

} // namespace YSS
} // namespace QuendalCloud
