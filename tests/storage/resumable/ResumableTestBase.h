#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/client/YssClientImpl.h"
#include "tools/emulator/Emulator.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// A directory of its own under the system's temporary folder, removed with it.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

bool FileExists(const std::string& path);

// An emulator with one bucket and one key pair, a client for it without retries,
// and a scratch directory with a checkpoint folder.
class ResumableTestBase : public ::testing::Test
{
protected:
    static constexpr std::uint64_t kPartSize = 102400;
    static constexpr const char* kBucket = "resumable-bucket";
    static constexpr const char* kAccessKeyId = "resumable-ak";
    static constexpr const char* kAccessKeySecret = "resumable-sk";

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the emulator; false with a test failure when it cannot start.
    bool StartEmulator();
    std::shared_ptr<YssClientImpl> MakeClient(bool crc64 = true) const;

    std::string LocalPath(const std::string& name) const;
    // Writes the bytes to a file of the scratch directory; its path.
    std::string WriteFile(const std::string& name, const std::string& content) const;
    static std::string MakeContent(std::size_t size, unsigned seed);
    static std::string ReadFile(const std::string& path);

    // Logged requests of one operation, in the order they arrived.
    std::vector<YssEmulator::LoggedRequest> Requests(const std::string& operation) const;
    // Part numbers of the successful requests of one operation.
    std::multiset<int> SucceededParts(const std::string& operation) const;
    // Part numbers the service holds for the object's unfinished uploads.
    std::set<int> StoredParts(const std::string& key) const;
    // Names of the files in the checkpoint folder.
    std::vector<std::string> CheckpointFiles() const;

    ScratchDir mScratch;
    std::string mCheckpointDir;
    std::unique_ptr<YssEmulator::Emulator> mEmulator;
    std::shared_ptr<YssClientImpl> mClient;
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
