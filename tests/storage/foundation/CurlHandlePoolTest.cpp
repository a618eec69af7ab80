#include <future>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "storage/foundation/CurlHandlePool.h"
#include "storage/foundation/CurlHttpClient.h"

using namespace QuendalCloud::YSS;

namespace {

class CurlHandlePoolTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CurlGlobalInit(); }
};

TEST_F(CurlHandlePoolTest, GrowsLazilyByDoubling)
{
    CurlHandlePool pool(16, 10000, 5000);
    EXPECT_EQ(pool.Created(), 0u);

    CurlSlot* first = pool.Acquire();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.Created(), 2u);

    CurlSlot* second = pool.Acquire();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.Created(), 2u);

    CurlSlot* third = pool.Acquire();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool.Created(), 6u);
    EXPECT_EQ(pool.Idle(), 3u);

    // Most recently returned first.
    pool.Release(second);
    EXPECT_EQ(pool.Acquire(), second);
    for (CurlSlot* slot : {first, second, third}) {
        pool.Release(slot);
    }
    EXPECT_EQ(pool.Idle(), 6u);
}

TEST_F(CurlHandlePoolTest, NeverGrowsBeyondTheLimit)
{
    CurlHandlePool pool(3, 10000, 5000);
    std::vector<CurlSlot*> lent;
    for (int i = 0; i < 3; ++i) {
        lent.push_back(pool.Acquire());
        ASSERT_NE(lent.back(), nullptr);
    }
    EXPECT_EQ(pool.Created(), 3u);
    for (CurlSlot* slot : lent) {
        pool.Release(slot);
    }
}

TEST_F(CurlHandlePoolTest, WaiterGetsTheReturnedHandle)
{
    CurlHandlePool pool(1, 10000, 5000);
    CurlSlot* only = pool.Acquire();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(pool.Created(), 1u);

    auto waiter = std::async(std::launch::async, [&pool] { return pool.Acquire(); });
    pool.Recycle(only);
    CurlSlot* got = waiter.get();
    EXPECT_EQ(got, only);
    EXPECT_NE(got->handle, nullptr);
    EXPECT_EQ(pool.Created(), 1u);
    pool.Release(got);
}

TEST_F(CurlHandlePoolTest, RecycledSlotKeepsTheCount)
{
    CurlHandlePool pool(1, 10000, 5000);
    CurlSlot* slot = pool.Acquire();
    pool.Recycle(slot);
    EXPECT_EQ(pool.Created(), 1u);
    EXPECT_EQ(pool.Idle(), 1u);
}

TEST_F(CurlHandlePoolTest, PoolThatCannotHoldHandlesFailsAtOnce)
{
    CurlHandlePool pool(0, 10000, 5000);
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_EQ(pool.Created(), 0u);
}

TEST_F(CurlHandlePoolTest, ShutdownFailsWaitersAndWaitsForLentHandles)
{
    CurlHandlePool pool(1, 10000, 5000);
    CurlSlot* lent = pool.Acquire();
    ASSERT_NE(lent, nullptr);

    auto waiter = std::async(std::launch::async, [&pool] { return pool.Acquire(); });
    auto shutdown = std::async(std::launch::async, [&pool] { pool.Shutdown(); });
    // Either the waiter saw the shutdown or it was woken by it: no handle.
    EXPECT_EQ(waiter.get(), nullptr);
    pool.Release(lent);
    shutdown.get();
    EXPECT_EQ(pool.Acquire(), nullptr);
}

} // namespace
