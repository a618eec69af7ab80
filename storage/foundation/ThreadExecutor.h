#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>

#include "storage/foundation/Executor.h"

namespace QuendalCloud {
namespace YSS {

// Runs every task on a thread of its own. A finished thread detaches itself
// and leaves the table; the destructor joins the threads still running, so it
// must not run on one of them.
class ThreadExecutor : public Executor
{
public:
    ThreadExecutor();
    ~ThreadExecutor() override;

    ThreadExecutor(const ThreadExecutor&) = delete;
    ThreadExecutor& operator=(const ThreadExecutor&) = delete;

    // Returns once the thread is started. Throws std::system_error when no
    // thread can be started (the task is then destroyed unrun).
    void execute(std::unique_ptr<ExecutorTask> task) override;

private:
    enum TableState : int { Free = 0, Held = 1, ShutDown = 2 };

    static void RunTaskThread(ThreadExecutor* executor, std::unique_ptr<ExecutorTask> task);
    void ReleaseTaskThread(std::thread::id id);
    // Spins until the table is held; false once the executor is shut down.
    bool AcquireTable();
    void ReleaseTable();

    std::atomic<int> mTableState;
    std::unordered_map<std::thread::id, std::thread> mThreads;
};

} // namespace YSS
} // namespace QuendalCloud
