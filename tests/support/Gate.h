#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace KuvTest {

// A latch that handlers wait on so that a test decides when they go on; once
// opened it stays open.
class Gate
{
public:
    void open();
    // True when opened before the time-out.
    bool waitFor(std::chrono::milliseconds timeout);
    bool isOpen();

private:
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mOpen = false;
};

} // namespace KuvTest
