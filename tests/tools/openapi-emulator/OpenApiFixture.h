#pragma once

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>

#include "tools/openapi-emulator/OpenApiEmulator.h"

namespace VodOpenApiEmulatorTest {

using VodOpenApiEmulator::ParamList;

struct ApiResponse {
    int status = 0;  // 0: no answer
    std::string body;
    std::string requestIdHeader;
    Json::Value json;  // null when the body is not JSON

    std::string Member(const std::string &name) const;
};

// A running OpenAPI emulator with one account, and a plain signed GET client for it.
class OpenApiFixture : public ::testing::Test {
public:
    static constexpr const char *kKeyId = "test-key-id";
    static constexpr const char *kSecret = "test-key-secret";
    static constexpr const char *kRegion = "cn-shanghai";

protected:
    void SetUp() override;
    void TearDown() override;
    virtual VodOpenApiEmulator::OpenApiOptions Options() const;
    // A new emulator with the same options (the old one stopped first).
    void Restart();

    // The seven common parameters with a fresh nonce and the emulator's time.
    ParamList CommonParams(const std::string &accessKeyId = kKeyId) const;
    // Appends "Signature" over the parameters as they stand.
    static void Sign(ParamList &params, const std::string &secret = kSecret);
    // Common parameters, then params, then "Signature" under secret.
    ParamList Signed(const ParamList &params, const std::string &secret = kSecret,
                     const std::string &accessKeyId = kKeyId) const;
    // Sends the parameters as they stand to /<region>/.
    ApiResponse Send(const std::string &region, const ParamList &params) const;
    ApiResponse SendQuery(const std::string &pathAndQuery) const;
    // Signs and sends one action.
    ApiResponse Call(const ParamList &params, const std::string &region = kRegion) const;

    static std::string QueryOf(const ParamList &params);
    static std::string NewNonce();
    static void ExpectError(const ApiResponse &response, int status, const std::string &code);

    std::unique_ptr<VodOpenApiEmulator::OpenApiEmulator> emulator;
};

}  // namespace VodOpenApiEmulatorTest
