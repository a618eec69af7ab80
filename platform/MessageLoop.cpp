/*
 * Posters append under one mutex and wake the running thread, which takes tasks from the front
 * until a quit flag stops it. Ending the loop, when Run returns or on destruction, sets a flag
 * that refuses later posts and discards anything still queued.
 */
#include "platform/MessageLoop.h"

#include <utility>

namespace base {

MessageLoop::MessageLoop() = default;

MessageLoop::~MessageLoop()
{
    EndLoop();
}

bool MessageLoop::PostTask(const tracked_objects::Location& fromHere, const Closure& task)
{
    if (task.IsNull()) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mEnded) {
            return false;
        }
        mQueue.push_back(PendingTask{fromHere, task});
    }
    mWakeUp.notify_one();
    return true;
}

void MessageLoop::Run()
{
    PendingTask next;
    while (TakeNextTask(next)) {
        next.task.Run();
        // Release the bound state outside the lock, here on the loop's thread.
        next.task.Reset();
    }
    EndLoop();
}

void MessageLoop::QuitWhenIdle()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQuitWhenIdle = true;
    }
    mWakeUp.notify_one();
}

void MessageLoop::QuitNow()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQuitNow = true;
    }
    mWakeUp.notify_one();
}

bool MessageLoop::TakeNextTask(PendingTask& next)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // QuitWhenIdle only wakes the waiter; the check below keeps handing out tasks until the queue
    // is empty, while QuitNow stops at once.
    mWakeUp.wait(lock, [this] { return mQuitNow || mQuitWhenIdle || !mQueue.empty(); });
    if (mQuitNow || mQueue.empty()) {
        return false;
    }
    next = std::move(mQueue.front());
    mQueue.pop_front();
    return true;
}

void MessageLoop::EndLoop()
{
    std::deque<PendingTask> dropped;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEnded = true;
        // The queue is emptied under the lock, so a post racing with this sees mEnded and is
        // refused.
        dropped.swap(mQueue);
    }
    // Bound states die outside the lock: their destructors may post.
}

} // namespace base
