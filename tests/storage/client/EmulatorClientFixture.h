/*
 * Gives each client test a fresh emulator, started in SetUp with two keys and one bucket, and
 * factories for clients bound to it. SetUp must run before NewClient or NewFacade, since both read
 * the emulator's URL and the options whose retry strategy SetUp fills in. Count, over the
 * emulator's request log, lets tests check how many requests an operation sent.
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ShortRetryStrategy.h"
#include "storage/client/YssClient.h"
#include "storage/client/YssClientImpl.h"
#include "storage/foundation/ClientOptions.h"
#include "storage/foundation/SimpleCredentialsProvider.h"
#include "tools/emulator/Emulator.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// A running emulator with a long-term key, a temporary key with its token and
// one bucket, and clients against it with short retry delays.
class EmulatorClientFixture : public ::testing::Test
{
protected:
    static constexpr const char* kBucket = "bucket";

    void SetUp() override
    {
        YssEmulator::EmulatorOptions emulatorOptions;
        // Each entry is key id, secret and token; the empty token marks the long-term key.
        // NewClient and NewFacade must use these same values to be accepted.
        emulatorOptions.credentials = {{"ak-long", "sk-long", ""}, {"ak-temp", "sk-temp", "token-temp"}};
        emulatorOptions.buckets = {kBucket};
        emulator = std::make_unique<YssEmulator::Emulator>(emulatorOptions);
        ASSERT_TRUE(emulator->Start()) << emulator->LastError();
        // Clients built after this point take the short retry strategy from options.
        options.retryStrategy = strategy;
    }

    // Builds the implementation class directly over a credentials provider, for tests that need it
    // rather than the facade. withToken picks the temporary key and its token.
    std::unique_ptr<YssClientImpl> NewClient(bool withToken = false) const
    {
        auto provider = withToken
                            ? std::make_shared<SimpleCredentialsProvider>("ak-temp", "sk-temp", "token-temp")
                            : std::make_shared<SimpleCredentialsProvider>("ak-long", "sk-long");
        return std::make_unique<YssClientImpl>(emulator->Url(), provider, options);
    }

    std::unique_ptr<YssClient> NewFacade(bool withToken = false) const
    {
        if (withToken) {
            return std::make_unique<YssClient>(emulator->Url(), "ak-temp", "sk-temp", "token-temp", options);
        }
        return std::make_unique<YssClient>(emulator->Url(), "ak-long", "sk-long", options);
    }

    // Wraps text in a shared read/write stream, which is the form of body that put and upload
    // calls take.
    static std::shared_ptr<std::iostream> Body(const std::string& text)
    {
        return std::make_shared<std::stringstream>(text);
    }

    // Requests the emulator logged for one operation.
    int Count(const std::string& operation) const
    {
        // Matches the operation name exactly, across every request the emulator has logged since
        // it started.
        int count = 0;
        for (const auto& entry : emulator->RequestLog()) {
            count += entry.operation == operation ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<YssEmulator::Emulator> emulator;
    std::shared_ptr<ShortRetryStrategy> strategy = std::make_shared<ShortRetryStrategy>();
    ClientOptions options;
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
