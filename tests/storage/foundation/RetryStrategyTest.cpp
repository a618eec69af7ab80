/*
 * Tests DefaultRetryStrategy. It covers which errors are retried and for how many attempts, and
 * how the delay grows with the number of retries made.
 */
#include "storage/foundation/DefaultRetryStrategy.h"

#include <gtest/gtest.h>

#include <climits>

namespace QuendalCloud {
namespace YSS {
namespace {

struct DecisionCase
{
    int status;
    const char* message;
    // Retries already made before this decision.
    int retriesMade;
    bool expected;
};

TEST(DefaultRetryStrategyTest, Decisions)
{
    // Statuses 500 to 598 retry until three retries are made, and 599 and 4xx do not. The
    // exception is a 403 carrying the exact "<Code>RequestTimeTooSkewed</Code>" text; the
    // lowercase bare word is not enough. Only the listed 2000xx codes retry. The 1000xx codes and
    // a status-0 error do not.
    const DecisionCase cases[] = {
        {503, "", 0, true},
        {503, "", 1, true},
        {503, "", 2, true},
        {503, "", 3, false},
        {500, "", 0, true},
        {598, "", 0, true},
        {599, "", 0, false},
        {499, "", 0, false},
        {404, "", 0, false},
        {403, "<Code>RequestTimeTooSkewed</Code>", 0, true},
        {403, "<Code>RequestTimeTooSkewed</Code>", 3, false},
        {403, "requesttimetooskewed", 0, false},
        {403, "AccessDenied", 0, false},
        {200007, "", 0, true},
        {200018, "", 0, true},
        {200023, "", 0, true},
        {200028, "", 0, true},
        {200052, "", 0, true},
        {200055, "", 0, true},
        {200056, "", 0, true},
        {200006, "", 0, false},
        {200042, "", 0, false},
        // A request body cut short: sending it again cannot heal it.
        {200026, "", 0, false},
        {100001, "", 0, false},
        {100002, "", 0, false},
        {0, "Disable all requests by upper.", 0, false},
    };
    const DefaultRetryStrategy strategy;
    for (const DecisionCase& c : cases) {
        const RequestError error(c.status, "", c.message);
        EXPECT_EQ(c.expected, strategy.isRetryable(error, c.retriesMade))
            << c.status << " " << c.message << " after " << c.retriesMade;
    }
}

TEST(DefaultRetryStrategyTest, DelaysDoubleAndSaturate)
{
    struct DelayCase
    {
        int scale;
        int retriesMade;
        int expected;
    };
    // The delay is scale shifted left by retriesMade. 300<<22 = 1,258,291,200 fits in an int, but
    // 300<<23 would be 2,516,582,400, above INT_MAX, so the delay saturates. A negative count acts
    // as 0, and a zero scale stays 0.
    const DelayCase cases[] = {
        {300, 0, 300},
        {300, 1, 600},
        {300, 2, 1200},
        {300, 22, 300 << 22},
        {300, 23, INT_MAX},
        {300, 31, INT_MAX},
        {300, 1000, INT_MAX},
        {300, -1, 300},
        {0, 40, 0},
        {1, 30, 1 << 30},
    };
    for (const DelayCase& c : cases) {
        const DefaultRetryStrategy strategy(c.scale, 3);
        EXPECT_EQ(c.expected, strategy.retryDelayMs(RequestError(503, "", ""), c.retriesMade))
            << c.scale << " << " << c.retriesMade;
    }
}

TEST(DefaultRetryStrategyTest, DelayIgnoresTheError)
{
    const DefaultRetryStrategy strategy;
    // Same delay for any error. 600 after one retry means the default scale is 300.
    EXPECT_EQ(600, strategy.retryDelayMs(RequestError(404, "x", "y"), 1));
    EXPECT_EQ(600, strategy.retryDelayMs(RequestError(), 1));
}

TEST(DefaultRetryStrategyTest, MaxRetriesIsHonoured)
{
    // A maximum of 0 turns retries off even for a 503.
    const DefaultRetryStrategy strategy(10, 0);
    EXPECT_FALSE(strategy.isRetryable(RequestError(503, "", ""), 0));
    EXPECT_EQ(10, strategy.scaleFactor());
    EXPECT_EQ(0, strategy.maxRetries());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
