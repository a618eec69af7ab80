#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ScriptedHttpClient.h"
#include "ShortRetryStrategy.h"
#include "storage/client/YssClientImpl.h"
#include "storage/foundation/ClientOptions.h"
#include "storage/foundation/SimpleCredentialsProvider.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// A client whose transport is a script: the requests it composes are kept and
// the answers come from the test.
class ScriptedClientFixture : public ::testing::Test
{
protected:
    ScriptedClientFixture()
    {
        options.httpClient = http;
        options.retryStrategy = strategy;
    }

    // Built on first use, so that a test may change the options first.
    YssClientImpl& Client()
    {
        if (!client) {
            client = NewClient(options);
        }
        return *client;
    }

    std::unique_ptr<YssClientImpl> NewClient(const ClientOptions& clientOptions,
                                             const std::string& endpoint = "http://127.0.0.1:9") const
    {
        auto provider = std::make_shared<SimpleCredentialsProvider>("ak", "sk", securityToken);
        return std::make_unique<YssClientImpl>(endpoint, provider, clientOptions);
    }

    static std::shared_ptr<std::iostream> Body(const std::string& text)
    {
        return std::make_shared<std::stringstream>(text);
    }

    std::shared_ptr<ScriptedHttpClient> http = std::make_shared<ScriptedHttpClient>();
    std::shared_ptr<ShortRetryStrategy> strategy = std::make_shared<ShortRetryStrategy>();
    ClientOptions options;
    std::string securityToken = "token";
    std::unique_ptr<YssClientImpl> client;
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
