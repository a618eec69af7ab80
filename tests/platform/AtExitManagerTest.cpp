/*
 * Tests that AtExitManager acts as a scoped stack of cleanup tasks. Registration is refused when
 * no manager is alive. The innermost manager runs its tasks in reverse order when destroyed, and
 * an inner manager takes registrations until it goes, after which the outer one gets them again.
 * ProcessCallbacksNow runs pending tasks early, and tasks registered during a run still run.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/AtExitManager.h"
#include "platform/Bind.h"

namespace {

// Each task appends one character, so the log string records the order the tasks ran in.
void Append(std::string* log, char c)
{
    log->push_back(c);
}

TEST(AtExitManagerTest, RegisteringWithoutAManagerIsRefused)
{
    std::string log;
    EXPECT_FALSE(base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'x')));
}

TEST(AtExitManagerTest, RunsTasksLastRegisteredFirstWhenDestroyed)
{
    std::string log;
    {
        base::AtExitManager manager;
        EXPECT_TRUE(base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'a')));
        EXPECT_TRUE(base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'b')));
        EXPECT_EQ(log, "");
    }
    // Tasks ran last-registered-first: 'b' before 'a'.
    EXPECT_EQ(log, "ba");
}

TEST(AtExitManagerTest, NestedManagerShadowsTheOuterUntilItGoes)
{
    std::string log;
    {
        base::AtExitManager outer;
        base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'o'));
        {
            base::AtExitManager inner;
            base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'i'));
        }
        // Only the inner task ran when inner was destroyed; 'o' is still pending on the outer
        // manager.
        EXPECT_EQ(log, "i");
        base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'p'));
    }
    // 'p' went to outer once inner was gone, so outer ran p then o, giving "ipo"; with both
    // managers gone, registration is refused again.
    EXPECT_EQ(log, "ipo");
    EXPECT_FALSE(base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'x')));
}

TEST(AtExitManagerTest, ProcessCallbacksNowRunsAndForgetsTasks)
{
    std::string log;
    {
        base::AtExitManager manager;
        base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'a'));
        base::AtExitManager::ProcessCallbacksNow();
        // The early run also forgets 'a', so destruction does not run it a second time.
        EXPECT_EQ(log, "a");
        // A task registered while the manager runs its tasks still runs.
        base::AtExitManager::RegisterTask(base::Bind([&log] {
            log.push_back('b');
            base::AtExitManager::RegisterTask(base::Bind(&Append, &log, 'c'));
        }));
    }
    EXPECT_EQ(log, "abc");
}

} // namespace
