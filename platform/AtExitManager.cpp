/*
 * Keeps a stack of managers through one atomic pointer. Each new manager swaps itself in and
 * remembers the one it shadows, and its destructor runs its tasks before restoring that one.
 */
#include "platform/AtExitManager.h"

#include <atomic>

namespace base {

namespace {

std::atomic<AtExitManager*> gInnermost{nullptr};

} // namespace

AtExitManager::AtExitManager() : mShadowed(gInnermost.exchange(this)) {}

AtExitManager::~AtExitManager()
{
    RunTasks();
    gInnermost.store(mShadowed);
}

bool AtExitManager::RegisterTask(const Closure& task)
{
    AtExitManager* manager = gInnermost.load();
    if (!manager || task.IsNull()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(manager->mMutex);
    manager->mTasks.push_back(task);
    return true;
}

void AtExitManager::ProcessCallbacksNow()
{
    if (AtExitManager* manager = gInnermost.load()) {
        manager->RunTasks();
    }
}

void AtExitManager::RunTasks()
{
    // A task may register further tasks; keep going until none is left.
    for (;;) {
        std::vector<Closure> tasks;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // Tasks are taken out under the lock and run outside it, newest first: A then B run as
            // B, A, and tasks they register run in the next round.
            tasks.swap(mTasks);
        }
        if (tasks.empty()) {
            return;
        }
        for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
            it->Run();
        }
    }
}

} // namespace base
