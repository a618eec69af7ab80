#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/Callback.h"
#include "platform/Location.h"

namespace base {

// A task queue run by one thread. Any thread may post; tasks run once each,
// in posting order.
class MessageLoop
{
public:
    MessageLoop();
    ~MessageLoop();

    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    // False (the task is dropped) once the loop has ended or for a null task.
    bool PostTask(const tracked_objects::Location& fromHere, const Closure& task);

    // Runs tasks on the calling thread until told to quit.
    void Run();
    // Run returns once every task posted so far, and every task those post, has run.
    void QuitWhenIdle();
    // Run returns after the task now running; the tasks still queued are dropped.
    void QuitNow();

private:
    struct PendingTask
    {
        tracked_objects::Location postedFrom;
        Closure task;
    };

    // Waits for the next task; false when the loop is to end.
    bool TakeNextTask(PendingTask& next);
    void EndLoop();

    std::mutex mMutex;
    std::condition_variable mWakeUp;
    std::deque<PendingTask> mQueue;
    bool mQuitWhenIdle = false;
    bool mQuitNow = false;
    bool mEnded = false;
};

} // namespace base
