/*
 * Exercises base::Thread and base::MessageLoop: start and stop state, the worker's name, draining
 * on Stop and on destruction, order per poster under concurrent posting, stopping from the
 * thread's own task, and refusal of null or late tasks. Recorder collects values across threads,
 * and KuvTest::Gate blocks a task until the test opens it, which keeps tasks queued at a known
 * moment.
 */
#include <pthread.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Bind.h"
#include "platform/Thread.h"
#include "tests/support/Gate.h"

namespace {

using namespace std::chrono_literals;

// Tasks add on the worker while the test reads from its own thread, so both sides take the mutex
// and Values returns a copy.
class Recorder
{
public:
    void Add(int value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mValues.push_back(value);
    }
    std::vector<int> Values()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mValues;
    }

private:
    std::mutex mMutex;
    std::vector<int> mValues;
};

// ASSERT_NE in a void helper only returns from the helper, so the caller goes on after a missing
// loop with the failure recorded.
void Post(base::Thread& thread, const base::Closure& task)
{
    ASSERT_NE(thread.GetMessageLoop(), nullptr);
    EXPECT_TRUE(thread.GetMessageLoop()->PostTask(KUV_FROM_HERE, task));
}

TEST(ThreadTest, IsIdleUntilStartedAndReachableAtOnceAfter)
{
    base::Thread thread("worker");
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetMessageLoop(), nullptr);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_NE(thread.GetMessageLoop(), nullptr);
    EXPECT_FALSE(thread.Start());
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetMessageLoop(), nullptr);
}

TEST(ThreadTest, RunsTasksOnItsOwnNamedThread)
{
    base::Thread thread("vod_uploader");
    ASSERT_TRUE(thread.Start());
    std::string name;
    bool onThread = false;
    KuvTest::Gate done;
    Post(thread, base::Bind([&] {
        char buffer[32] = {};
        // Linux keeps thread names under 16 bytes; "vod_uploader" fits, so the name comes back
        // whole.
        pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
        name = buffer;
        onThread = thread.RunsTasksOnCurrentThread();
        done.open();
    }));
    ASSERT_TRUE(done.waitFor(10s));
    // name and onThread are written on the worker and read only after Stop has joined it.
    thread.Stop();
    EXPECT_EQ(name, "vod_uploader");
    EXPECT_TRUE(onThread);
    EXPECT_FALSE(thread.RunsTasksOnCurrentThread());
}

TEST(ThreadTest, DestructionRunsEveryPostedTaskInOrderThenJoins)
{
    Recorder recorder;
    KuvTest::Gate release;
    {
        base::Thread thread("worker");
        ASSERT_TRUE(thread.Start());
        // Hold the loop so that the rest is still queued when the thread goes.
        Post(thread, base::Bind([&] { release.waitFor(10s); }));
        // All 100 posts happen before the gate opens, so they are still queued behind the blocked
        // task when the thread object leaves its scope.
        for (int i = 0; i < 100; ++i) {
            Post(thread, base::Bind(&Recorder::Add, &recorder, i));
        }
        release.open();
    }
    const std::vector<int> values = recorder.Values();
    ASSERT_EQ(values.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(values[i], i);
    }
}

TEST(ThreadTest, TasksPostedByAQueuedTaskStillRunBeforeStopReturns)
{
    Recorder recorder;
    base::Thread thread("worker");
    ASSERT_TRUE(thread.Start());
    base::MessageLoop* loop = thread.GetMessageLoop();
    // The task posts 2 before adding 1, yet 2 runs after: a nested post goes to the back of the
    // queue, and Stop also runs tasks queued while it drains.
    Post(thread, base::Bind([&recorder, loop] {
        loop->PostTask(KUV_FROM_HERE, base::Bind(&Recorder::Add, &recorder, 2));
        recorder.Add(1);
    }));
    thread.Stop();
    EXPECT_EQ(recorder.Values(), (std::vector<int>{1, 2}));
}

TEST(ThreadTest, KeepsEachPostersOrderWhenPostingFromManyThreads)
{
    constexpr int kPosters = 4;
    constexpr int kTasksEach = 200;
    Recorder recorder;
    base::Thread thread("worker");
    ASSERT_TRUE(thread.Start());
    base::MessageLoop* loop = thread.GetMessageLoop();
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&recorder, loop, p] {
            for (int i = 0; i < kTasksEach; ++i) {
                loop->PostTask(KUV_FROM_HERE, base::Bind(&Recorder::Add, &recorder, p * kTasksEach + i));
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    thread.Stop();

    const std::vector<int> values = recorder.Values();
    ASSERT_EQ(values.size(), static_cast<size_t>(kPosters * kTasksEach));
    std::vector<int> last(kPosters, -1);
    for (int value : values) {
        // Each value encodes poster and index: value 437 is poster 2's task 37. Each poster's
        // values must rise, while different posters may interleave freely.
        const int poster = value / kTasksEach;
        EXPECT_GT(value, last[poster]);
        last[poster] = value;
    }
}

// Opens a gate when the last copy of its task's bound state goes.
struct DropSentinel
{
    // Holds a reference, so the gate must outlive every copy of the sentinel.
    explicit DropSentinel(KuvTest::Gate& gate) : released(gate) {}
    ~DropSentinel() { released.open(); }
    KuvTest::Gate& released;
};

TEST(ThreadTest, StopFromItsOwnTaskFinishesThatTaskAndDropsTheQueue)
{
    KuvTest::Gate hold;
    KuvTest::Gate finished;
    KuvTest::Gate queuedReleased;
    std::atomic<bool> queuedRan{false};
    // On the heap so the first task can delete the thread from the worker itself; the second task
    // is posted before hold opens, so it is still queued when that delete runs.
    auto* thread = new base::Thread("worker");
    ASSERT_TRUE(thread->Start());
    Post(*thread, base::Bind([&, thread] {
        hold.waitFor(10s);
        delete thread;
        finished.open();
    }));
    // Moving the shared_ptr leaves the bound task as the only owner, so queuedReleased opens
    // exactly when the dropped task is destroyed.
    auto sentinel = std::make_shared<DropSentinel>(queuedReleased);
    Post(*thread, base::Bind([&queuedRan](const std::shared_ptr<DropSentinel>&) { queuedRan = true; },
                             std::move(sentinel)));
    hold.open();
    ASSERT_TRUE(finished.waitFor(10s));
    ASSERT_TRUE(queuedReleased.waitFor(10s));
    EXPECT_FALSE(queuedRan);
}

TEST(MessageLoopTest, RefusesNullTasksAndTasksAfterItEnded)
{
    base::MessageLoop loop;
    EXPECT_FALSE(loop.PostTask(KUV_FROM_HERE, base::Closure()));
    int runs = 0;
    EXPECT_TRUE(loop.PostTask(KUV_FROM_HERE, base::Bind([&runs] { ++runs; })));
    // Asked to quit before running, Run still runs the queued task and returns once the queue is
    // empty.
    loop.QuitWhenIdle();
    loop.Run();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(loop.PostTask(KUV_FROM_HERE, base::Bind([&runs] { ++runs; })));
}

TEST(MessageLoopTest, QuitNowDropsWhatIsStillQueued)
{
    base::MessageLoop loop;
    int runs = 0;
    loop.PostTask(KUV_FROM_HERE, base::Bind([&] {
        ++runs;
        // The second task is already queued when QuitNow runs inside the first, so runs stays at
        // 1.
        loop.QuitNow();
    }));
    loop.PostTask(KUV_FROM_HERE, base::Bind([&runs] { ++runs; }));
    loop.Run();
    EXPECT_EQ(runs, 1);
}

} // namespace
