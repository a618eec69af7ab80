/*
 * Keeps one mutex and one condition variable for all waits. Hold counts itself into mHeld and
 * waits until the generation moves or stopping is set. ReleaseAll moves the generation and zeroes
 * the count, and Stop wakes every waiter with a false result until Restart clears the flag. Every
 * change notifies all waiters, so WaitForHeld recounts after each new hold.
 */
#include "tools/openapi-emulator/RequestHolds.h"

namespace VodOpenApiEmulator {

bool RequestHolds::Hold()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The generation at entry: only a ReleaseAll after this point ends the hold, while a hold made
    // after a release waits for the next one.
    const uint64_t generation = mGeneration;
    ++mHeld;
    mChanged.notify_all();
    mChanged.wait(lock, [&] { return mStopping || mGeneration != generation; });
    return !mStopping;
}

bool RequestHolds::Sleep(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate is true only on stopping, so the negation is true when the whole pause passed.
    return !mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mStopping; });
}

void RequestHolds::ReleaseAll()
{
    std::lock_guard<std::mutex> lock(mMutex);
    ++mGeneration;
    mHeld = 0;
    mChanged.notify_all();
}

int RequestHolds::HeldCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHeld;
}

bool RequestHolds::WaitForHeld(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, timeout, [&] { return mHeld >= count; });
}

void RequestHolds::Stop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
    mHeld = 0;
    mChanged.notify_all();
}

void RequestHolds::Restart()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = false;
}

}  // namespace VodOpenApiEmulator
