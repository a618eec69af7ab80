#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace QuendalCloud {
namespace YSS {

// Keeps a record that changes with every finished part on disk from a thread
// of its own, at most once an interval: no part waits for a write, and a run
// cut off loses at most the parts of the last interval or so. The last write
// of a run is its owner's, once the part threads have ended.
class RecordFlusher
{
public:
    // write runs on the flusher's thread, never while it is stopped.
    RecordFlusher(std::chrono::milliseconds interval, std::function<void()> write);
    ~RecordFlusher();
    RecordFlusher(const RecordFlusher&) = delete;
    RecordFlusher& operator=(const RecordFlusher&) = delete;

    // Without a thread, only the owner's last write keeps the record.
    void Start();
    // The record is behind its parts; cheap enough for every part.
    void Changed();
    // Ends the thread without a further write, after the one under way.
    void Stop();

private:
    void Run();

    const std::chrono::milliseconds mInterval;
    const std::function<void()> mWrite;
    std::atomic<bool> mChanged;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStopping;
    std::thread mThread;
};

} // namespace YSS
} // namespace QuendalCloud
