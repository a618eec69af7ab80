#include "tests/support/Gate.h"

namespace KuvTest {

void Gate::open()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOpen = true;
    mOpened.notify_all();
}

bool Gate::waitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate form rechecks mOpen after every wakeup. This covers spurious wakeups and an
    // open() that happened before the wait began.
    return mOpened.wait_for(lock, timeout, [this] { return mOpen; });
}

bool Gate::isOpen()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOpen;
}

} // namespace KuvTest
