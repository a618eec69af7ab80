#pragma once

#include <mutex>
#include <vector>

#include "platform/Callback.h"

namespace base {

// Runs registered tasks when it is destroyed, last registered first. Managers
// nest: a new one shadows the current one until it is destroyed.
class AtExitManager
{
public:
    AtExitManager();
    virtual ~AtExitManager();

    AtExitManager(const AtExitManager&) = delete;
    AtExitManager& operator=(const AtExitManager&) = delete;

    // Registers with the innermost manager; false (task dropped) without one.
    static bool RegisterTask(const Closure& task);
    // Runs and forgets the innermost manager's tasks now.
    static void ProcessCallbacksNow();

private:
    void RunTasks();

    AtExitManager* mShadowed;
    std::mutex mMutex;
    std::vector<Closure> mTasks;
};

} // namespace base
