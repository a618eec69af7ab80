/*
 * Tests ThreadExecutor, which runs each ExecutorTask passed to execute on a separate thread. Each
 * test ends the executor's scope before checking results, relying on the destructor to wait for
 * every task. The cases cover tasks running side by side, waiting on a blocked task, many short
 * tasks, concurrent callers, and release of a task's captures.
 */
#include "storage/foundation/ThreadExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace QuendalCloud {
namespace YSS {
namespace {

// Wraps a callable in the owning pointer that execute takes.
std::unique_ptr<ExecutorTask> MakeTask(std::function<void()> function)
{
    return std::make_unique<ExecutorTask>(std::move(function));
}

TEST(ThreadExecutorTest, TasksRunConcurrentlyOnThreadsOfTheirOwn)
{
    constexpr int kTasks = 10;
    std::mutex mutex;
    std::condition_variable allStarted;
    std::set<std::thread::id> ids;
    int started = 0;
    {
        ThreadExecutor executor;
        for (int i = 0; i < kTasks; ++i) {
            executor.execute(MakeTask([&] {
                std::unique_lock<std::mutex> lock(mutex);
                ids.insert(std::this_thread::get_id());
                ++started;
                allStarted.notify_all();
                // Keeping every task alive until all have started proves they
                // run side by side, each on its own thread.
                allStarted.wait(lock, [&] { return started == kTasks; });
            }));
        }
    }
    // Checked after the executor's scope, so the destructor has waited for every thread.
    EXPECT_EQ(kTasks, started);
    // Ten distinct thread ids prove no two tasks shared a thread, and the next check proves the
    // test thread ran none.
    EXPECT_EQ(static_cast<std::size_t>(kTasks), ids.size());
    EXPECT_EQ(0u, ids.count(std::this_thread::get_id()));
}

TEST(ThreadExecutorTest, DestructorWaitsForRunningTask)
{
    std::promise<void> gate;
    // Shared so the task can wait on it from its own thread.
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> done{false};
    auto executor = std::make_unique<ThreadExecutor>();
    executor->execute(MakeTask([&] {
        opened.wait();
        done = true;
    }));
    // Opens the gate 50 ms later, likely while reset is already blocking, so done is true only if
    // the destructor waited for the task.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.set_value();
    });
    // Destroys the executor while its task is still blocked on the gate.
    executor.reset();
    EXPECT_TRUE(done);
    opener.join();
}

TEST(ThreadExecutorTest, InstantTasksAllRunAndCleanUp)
{
    constexpr int kTasks = 200;
    std::atomic<int> ran{0};
    {
        ThreadExecutor executor;
        for (int i = 0; i < kTasks; ++i) {
            // 200 tasks that finish at once test cleanup of threads that end long before the
            // executor does.
            executor.execute(MakeTask([&] { ++ran; }));
        }
    }
    EXPECT_EQ(kTasks, ran.load());
}

TEST(ThreadExecutorTest, ManyCallersAtOnce)
{
    constexpr int kCallers = 4;
    constexpr int kTasksEach = 25;
    std::atomic<int> ran{0};
    {
        ThreadExecutor executor;
        std::vector<std::thread> callers;
        for (int c = 0; c < kCallers; ++c) {
            // Four threads call execute at once. They are joined before the executor leaves scope,
            // so every submission happens while it is alive.
            callers.emplace_back([&] {
                for (int i = 0; i < kTasksEach; ++i) {
                    executor.execute(MakeTask([&] { ++ran; }));
                }
            });
        }
        for (auto& caller : callers) {
            caller.join();
        }
    }
    EXPECT_EQ(kCallers * kTasksEach, ran.load());
}

TEST(ThreadExecutorTest, TaskIsDestroyedAfterItRuns)
{
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    {
        ThreadExecutor executor;
        // The task holds the only strong reference, so watch expires once the task object is
        // destroyed.
        executor.execute(MakeTask([held = std::move(token)] { (void)held; }));
    }
    // Either the finished thread or the destructor's join has released it.
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
