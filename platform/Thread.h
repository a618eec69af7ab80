#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/MessageLoop.h"

namespace base {

// A named thread running a message loop.
class Thread
{
public:
    explicit Thread(const std::string& name);
    // Stops the thread (see Stop).
    virtual ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; its loop is reachable at once through GetMessageLoop.
    // False when already started or when the system refused the thread.
    bool Start();
    // Runs the tasks already posted, then joins. Called from the thread's own
    // task it cannot wait: the current task finishes, the queued ones are
    // dropped, and the thread ends by itself.
    void Stop();

    bool IsRunning() const;
    // Null unless running.
    MessageLoop* GetMessageLoop() const;
    const std::string& Name() const { return mName; }
    bool RunsTasksOnCurrentThread() const;

private:
    std::string mName;
    // Shared with the thread itself, which may outlive this object after a Stop
    // from its own task.
    std::shared_ptr<MessageLoop> mMessageLoop;
    std::thread mThread;
};

} // namespace base
