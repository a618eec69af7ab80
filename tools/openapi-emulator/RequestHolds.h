#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace VodOpenApiEmulator {

// The waits of delay and hold rules: a hold lasts until ReleaseAll, and Stop ends
// every wait so that a stopping server does not hang on them.
class RequestHolds {
public:
    // False when the emulator stopped during the wait.
    bool Hold();
    bool Sleep(int milliseconds);

    // Lets every request held now go on.
    void ReleaseAll();
    int HeldCount() const;
    // True once at least count requests are held.
    bool WaitForHeld(int count, std::chrono::milliseconds timeout);

    void Stop();
    void Restart();

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    uint64_t mGeneration = 0;
    int mHeld = 0;
    bool mStopping = false;
};

}  // namespace VodOpenApiEmulator
