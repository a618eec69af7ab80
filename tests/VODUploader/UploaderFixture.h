#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VODUploader/VodUploadSdk.h"
#include "tests/VODUploader/LogSink.h"
#include "tests/VODUploader/RecordingListener.h"
#include "tests/support/Gate.h"
#include "tools/emulator/Emulator.h"

namespace UploaderTest {

constexpr char kBucket[] = "vod-bucket";
constexpr std::int64_t kMiB = 1048576;

struct TemporaryKey
{
    std::string id;
    std::string secret;
    std::string token;
};

// The two strings the video service issues: Base64 of a JSON object.
std::string MakeUploadAuth(const TemporaryKey& key);
std::string MakeUploadAddress(const std::string& endpoint, const std::string& bucket,
                              const std::string& fileName);
std::string Base64OfText(const std::string& text);
std::wstring Widen(const std::string& ascii);

// Gates of a held part upload; shared with the emulator's hook, which may still
// be leaving its wait when the test ends.
struct PartHold
{
    KuvTest::Gate entered;
    KuvTest::Gate release;
};

// An emulator with one temporary key and the bucket, a temporary folder, and
// one uploader with a recording listener.
class UploaderFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of pseudo-random bytes in the temporary folder.
    std::string MakeFile(const std::string& name, std::int64_t size);
    static std::string ReadFile(const std::string& path);

    // SetFile, SetCheckpointDir and InitWithUploadAuth with the first key and
    // an address at the emulator (or at endpoint when given).
    void Prepare(const std::string& filePath, const std::string& objectKey, bool accelerate = false,
                 const std::string& endpoint = std::string());
    // Starts and waits for the first outcome.
    OutcomeEvent StartAndWait();
    // Part numbers of the part uploads the emulator saw, from the log entry at
    // index from on, made with the given access key id (any when empty).
    std::vector<int> PartUploads(size_t from = 0, const std::string& accessKeyId = std::string());
    size_t CountOperation(const std::string& operation);
    // Runs action in the emulator, before the first upload of that part is answered.
    void OnPartUpload(int partNumber, std::function<void()> action);
    // The same for the first request of the operation (and part, unless 0),
    // before its body is read.
    void OnRequest(const std::string& operation, int partNumber, std::function<void()> action);
    // The emulator answers every request with a 403 of that code (and message,
    // when given).
    void RejectEveryRequest(const std::string& code, const std::string& message = std::string());
    // The credential in use expires when the first upload of that part arrives.
    void ExpireTokenAtPart(int partNumber);
    // Holds the first upload of that part in the emulator until released.
    std::shared_ptr<PartHold> HoldPartUpload(int partNumber);
    void ExpectStored(const std::string& objectKey, const std::string& filePath);
    // No captured log line holds the whole credential, nor the key's secret or
    // token, whatever the level (debug lines show the request headers).
    static void ExpectNoSecretLogged(const TemporaryKey& key);

    YssEmulator::Emulator mEmulator;
    RecordingListener mListener;
    KuvVodUpload::VodUploader* mUploader = nullptr;
    std::string mDir;
    std::string mCheckpointDir;
    std::vector<std::shared_ptr<PartHold>> mHolds;
    const TemporaryKey mKey{"STS.FirstKeyId", "first-secret-Q9x", "first-token-Z7w"};
};

} // namespace UploaderTest
