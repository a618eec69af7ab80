#include "storage/foundation/ThreadExecutor.h"

#include <system_error>
#include <utility>

#include "storage/foundation/SdkLog.h"

namespace QuendalCloud {
namespace YSS {

namespace {

const char kLogTag[] = "ThreadExecutor";

bool DebugLogOn()
{
    return GetSdkLogCallback() != nullptr && GetSdkLogLevel() > LogLevelInfo;
}

} // namespace

ThreadExecutor::ThreadExecutor() : mTableState(Free) {}

ThreadExecutor::~ThreadExecutor()
{
    int expected = Free;
    while (!mTableState.compare_exchange_weak(expected, ShutDown)) {
        expected = Free;
    }
    // Finishing threads now leave the table alone, so it is ours to walk.
    while (!mThreads.empty()) {
        auto it = mThreads.begin();
        if (it->second.joinable()) {
            it->second.join();
        }
        mThreads.erase(it);
    }
}

bool ThreadExecutor::AcquireTable()
{
    for (;;) {
        int expected = Free;
        if (mTableState.compare_exchange_weak(expected, Held)) {
            return true;
        }
        if (expected == ShutDown) {
            return false;
        }
    }
}

void ThreadExecutor::ReleaseTable()
{
    mTableState.exchange(Free);
}

void ThreadExecutor::execute(std::unique_ptr<ExecutorTask> task)
{
    if (!AcquireTable()) {
        return;
    }
    // Holding the table until the entry is in means a task that ends at once
    // still finds its entry.
    try {
        std::thread thread(&ThreadExecutor::RunTaskThread, this, std::move(task));
        const std::thread::id id = thread.get_id();
        mThreads.emplace(id, std::move(thread));
    } catch (...) {
        ReleaseTable();
        throw;
    }
    ReleaseTable();
}

void ThreadExecutor::RunTaskThread(ThreadExecutor* executor, std::unique_ptr<ExecutorTask> task)
{
    const void* address = task.get();
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "task(%p) enter execute main thread", address);
    }
    task->run();
    task.reset();
    executor->ReleaseTaskThread(std::this_thread::get_id());
    // The executor may be gone from here on.
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "task(%p) leave execute main thread", address);
    }
}

void ThreadExecutor::ReleaseTaskThread(std::thread::id id)
{
    if (!AcquireTable()) {
        return;
    }
    const auto it = mThreads.find(id);
    if (it != mThreads.end()) {
        it->second.detach();
        mThreads.erase(it);
    }
    ReleaseTable();
}

} // namespace YSS
} // namespace QuendalCloud
