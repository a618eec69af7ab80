/*
 * Runs a MessageLoop on a named std::thread; Stop ends it and clears the loop pointer, after which
 * Start may launch a new one.
 */
#include "platform/Thread.h"

#include <pthread.h>

#include <system_error>

namespace base {

namespace {

// Linux keeps at most 15 characters of a thread's name.
void NameCurrentThread(const std::string& name)
{
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

} // namespace

Thread::Thread(const std::string& name) : mName(name) {}

Thread::~Thread()
{
    Stop();
}

bool Thread::Start()
{
    if (mThread.joinable()) {
        return false;
    }
    // The lambda's own copy keeps the loop alive after a detach, once mMessageLoop has been reset.
    auto loop = std::make_shared<MessageLoop>();
    try {
        mThread = std::thread([loop, name = mName] {
            NameCurrentThread(name);
            loop->Run();
        });
    } catch (const std::system_error&) {
        return false;
    }
    mMessageLoop = std::move(loop);
    return true;
}

void Thread::Stop()
{
    if (!mThread.joinable()) {
        return;
    }
    if (RunsTasksOnCurrentThread()) {
        // A thread cannot join itself, so from inside a task the loop quits after that task and
        // the thread is detached; from any other thread every queued task runs before the join.
        mMessageLoop->QuitNow();
        mThread.detach();
    } else {
        mMessageLoop->QuitWhenIdle();
        mThread.join();
    }
    mMessageLoop.reset();
}

bool Thread::IsRunning() const
{
    return mThread.joinable();
}

MessageLoop* Thread::GetMessageLoop() const
{
    return mMessageLoop.get();
}

bool Thread::RunsTasksOnCurrentThread() const
{
    return mThread.joinable() && mThread.get_id() == std::this_thread::get_id();
}

} // namespace base
