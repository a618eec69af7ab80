#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/emulator/RawClient.h"
#include "tools/emulator/Emulator.h"

namespace YssEmulatorTest {

// A running emulator with one key pair and one bucket, and a raw client for it.
class EmulatorFixture : public ::testing::Test {
public:
    static constexpr const char *kBucket = "bucket";
    static constexpr const char *kKeyId = "test-key-id";
    static constexpr const char *kSecret = "test-key-secret";
    static constexpr size_t kPartSize = 100 * 1024;

protected:

    void SetUp() override;
    void TearDown() override;
    // Tests that need other options change them before StartEmulator.
    virtual YssEmulator::EmulatorOptions Options() const;
    void StartEmulator(const YssEmulator::EmulatorOptions &options);

    // Deterministic bytes, different per seed.
    static std::string Pattern(size_t size, unsigned seed);
    static std::string CompleteBody(const std::vector<std::pair<int, std::string>> &parts);

    RawResponse Initiate(const std::string &key) const;
    std::string InitiateId(const std::string &key) const;
    RawResponse UploadPart(const std::string &key, const std::string &uploadId, const std::string &partNumber,
                           const std::string &data) const;
    RawResponse Complete(const std::string &key, const std::string &uploadId, const std::string &body,
                         const Fields &headers = Fields()) const;
    RawResponse ListParts(const std::string &key, const std::string &uploadId, const Params &extra = Params()) const;

    std::unique_ptr<YssEmulator::Emulator> emulator;
    std::unique_ptr<RawClient> client;
};

}  // namespace YssEmulatorTest
