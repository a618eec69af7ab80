/*
 * Tests Bind, Callback and RefCountedThreadSafeBase. Bound arguments are copied when Bind is
 * called, while a bound object pointer reads the object's members at Run time. Copies of a Closure
 * share one bound state, freed only when the last copy is reset or destroyed; the Counted helper
 * shows this by tracking live instances. Release must report the last reference exactly once under
 * concurrent releases.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Bind.h"
#include "platform/Callback.h"
#include "platform/RefCountedThreadSafeBase.h"

namespace {

// The counter rises on construction and copy and falls on destruction, so it equals the number of
// live copies; zero means every bound copy was freed.
struct Counted
{
    explicit Counted(int& liveCount) : live(&liveCount) { ++*live; }
    Counted(const Counted& other) : live(other.live) { ++*live; }
    ~Counted() { --*live; }
    int* live;
};

class Adder
{
public:
    // The result is a plus the length of b plus mBase.
    int Add(int a, const std::string& b) { return a + static_cast<int>(b.size()) + mBase; }
    int mBase = 100;
};

TEST(CallbackTest, BindsCopiesOfTheArgumentsTakenNow)
{
    std::string text = "abc";
    auto callback = base::Bind([](const std::string& t) { return t + "!"; }, text);
    text = "changed";
    EXPECT_EQ(callback.Run(), "abc!");
}

TEST(CallbackTest, BindsAMemberFunctionToItsObject)
{
    Adder adder;
    auto callback = base::Bind(&Adder::Add, &adder, 1, std::string("xy"));
    adder.mBase = 10;
    // mBase is read through the pointer at Run time: 1 + 2 + 10 = 13, not 103.
    EXPECT_EQ(callback.Run(), 13);
}

TEST(CallbackTest, CopiesShareTheBoundStateUntilTheLastGoes)
{
    int live = 0;
    base::Closure first = base::Bind([](const Counted&) {}, Counted(live));
    // Bind may keep more than one internal copy, so the count is recorded rather than assumed to
    // be one.
    const int afterBind = live;
    EXPECT_GE(afterBind, 1);
    {
        base::Closure second = first;
        base::Closure third;
        third = second;
        EXPECT_EQ(live, afterBind);
        first.Reset();
        EXPECT_TRUE(first.IsNull());
        // Resetting one holder leaves the state alive while second and third still share it.
        EXPECT_EQ(live, afterBind);
        third.Run();
    }
    EXPECT_EQ(live, 0);
}

TEST(CallbackTest, SelfAssignmentAndMovesKeepTheState)
{
    int live = 0;
    base::Closure callback = base::Bind([](const Counted&) {}, Counted(live));
    const base::Closure& alias = callback;
    // Self-assignment must not drop the shared state before taking it again.
    callback = alias;
    EXPECT_FALSE(callback.IsNull());
    base::Closure moved = std::move(callback);
    EXPECT_FALSE(moved.IsNull());
    moved = std::move(moved);
    EXPECT_FALSE(moved.IsNull());
    moved.Run();
    moved.Reset();
    EXPECT_EQ(live, 0);
}

class ExposedCount : public base::subtle::RefCountedThreadSafeBase
{
public:
    using RefCountedThreadSafeBase::AddRef;
    using RefCountedThreadSafeBase::Release;
};

// The count starts at 1 + 4 * 1000 references and the four threads drop 4000 of them, so it never
// reaches zero inside a thread.
TEST(RefCountedThreadSafeBaseTest, ReleaseReportsTheLastReferenceOnceAcrossThreads)
{
    constexpr int kThreads = 4;
    constexpr int kRefsEach = 1000;
    ExposedCount count;
    count.AddRef();
    EXPECT_TRUE(count.HasOneRef());
    for (int i = 0; i < kThreads * kRefsEach; ++i) {
        count.AddRef();
    }
    std::atomic<int> lastReports{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRefsEach; ++i) {
                if (count.Release()) {
                    ++lastReports;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(lastReports, 0);
    EXPECT_TRUE(count.HasOneRef());
    // Only this final release drops the original reference and reports it as the last.
    EXPECT_TRUE(count.Release());
}

} // namespace
