#include "storage/foundation/ClientOptions.h"

#include <gtest/gtest.h>

#include "storage/foundation/DefaultRetryStrategy.h"

namespace QuendalCloud {
namespace YSS {
namespace {

TEST(ClientOptionsTest, Defaults)
{
    const ClientOptions options;
    EXPECT_EQ("dorvex-sdk-cpp/1.8.2 (Windows)", options.userAgent);
    EXPECT_EQ(0, options.scheme);
    EXPECT_EQ(16, options.maxConnections);
    EXPECT_EQ(10000, options.requestTimeoutMs);
    EXPECT_EQ(5000, options.connectTimeoutMs);
    EXPECT_EQ(HttpScheme::Http, options.proxyScheme);
    EXPECT_EQ("", options.proxyHost);
    EXPECT_EQ(0, options.proxyPort);
    EXPECT_EQ("", options.proxyUserName);
    EXPECT_EQ("", options.proxyPassword);
    EXPECT_TRUE(options.verifySSL);
    EXPECT_EQ("", options.caPath);
    EXPECT_EQ("", options.caFile);
    EXPECT_FALSE(options.isCname);
    EXPECT_TRUE(options.enableCrc64);
    EXPECT_TRUE(options.enableDateSkewAdjustment);
    EXPECT_EQ(nullptr, options.sendRateLimiter);
    EXPECT_EQ(nullptr, options.recvRateLimiter);
    EXPECT_EQ("", options.networkInterface);
    EXPECT_EQ(nullptr, options.executor);
    EXPECT_EQ(nullptr, options.httpClient);

    const auto* strategy = dynamic_cast<const DefaultRetryStrategy*>(options.retryStrategy.get());
    ASSERT_NE(nullptr, strategy);
    EXPECT_EQ(300, strategy->scaleFactor());
    EXPECT_EQ(3, strategy->maxRetries());
}

TEST(ClientOptionsTest, CopiesShareTheRetryStrategy)
{
    const ClientOptions options;
    const ClientOptions copy = options;
    EXPECT_EQ(options.retryStrategy, copy.retryStrategy);
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
