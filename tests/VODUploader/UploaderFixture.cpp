/*
 * Implements the shared fixture and helpers for the uploader tests. SetUp builds a private
 * temporary folder, starts the emulator with the first key and the bucket, and creates an uploader
 * with the recording listener. Tests then make files, call Prepare and start uploads, and may add
 * emulator fault rules or hooks, which are registered before Start. TearDown stops and destroys
 * the uploader and checks that no secret was logged. It opens every part hold before stopping the
 * emulator, so no hook is still blocked, and finally removes the folder.
 */
#include "tests/VODUploader/UploaderFixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "tools/emulator/EmuCrypto.h"

namespace UploaderTest {

namespace {

std::string MakeTempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the trailing XXXXXX in place,
    // which is why the string's writable buffer is passed to it.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kuv-uploader-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        return std::string();
    }
    return pattern;
}

std::string AuthorizationKeyId(const YssEmulator::LoggedRequest& request)
{
    // "YSS <id>:<signature>"
    const std::string authorization = request.Header("Authorization");
    // For example, "YSS STS.FirstKeyId:sig" has its space at 3 and its last colon at 18, so
    // substr(4, 14) yields "STS.FirstKeyId". A header without both characters, or with the colon
    // first, gives an empty id.
    const size_t space = authorization.find(' ');
    const size_t colon = authorization.rfind(':');
    if (space == std::string::npos || colon == std::string::npos || colon < space) {
        return std::string();
    }
    return authorization.substr(space + 1, colon - space - 1);
}

} // namespace

std::string Base64OfText(const std::string& text)
{
    return YssEmulator::Base64Encode(text);
}

std::string MakeUploadAuth(const TemporaryKey& key)
{
    // The expiration is passed as a string; the JSON is built by concatenation, so values must not
    // contain quotes or backslashes.
    return Base64OfText("{\"AccessKeyId\":\"" + key.id + "\",\"AccessKeySecret\":\"" + key.secret +
                        "\",\"SecurityToken\":\"" + key.token +
                        "\",\"Expiration\":\"3600\"}");
}

std::string MakeUploadAddress(const std::string& endpoint, const std::string& bucket,
                              const std::string& fileName)
{
    return Base64OfText("{\"Endpoint\":\"" + endpoint + "\",\"Bucket\":\"" + bucket +
                        "\",\"FileName\":\"" + fileName + "\"}");
}

std::wstring Widen(const std::string& ascii)
{
    // Each char becomes one wchar_t, so only ASCII input keeps its meaning.
    return std::wstring(ascii.begin(), ascii.end());
}

void UploaderFixture::SetUp()
{
    mDir = MakeTempDir();
    ASSERT_FALSE(mDir.empty());
    mCheckpointDir = mDir + "/checkpoint";
    // The folder is new, so mkdir fails only on a real error; 0700 keeps it private to the user.
    ASSERT_EQ(mkdir(mCheckpointDir.c_str(), 0700), 0);

    mEmulator.AddCredentials(mKey.id, mKey.secret, mKey.token);
    ASSERT_TRUE(mEmulator.Start()) << mEmulator.LastError();
    ASSERT_TRUE(mEmulator.CreateBucket(kBucket));

    LogSink::Instance().Clear();
    mUploader = KuvVodUpload::VodUploader::CreateVodUploader();
    ASSERT_NE(mUploader, nullptr);
    // Expect is called before SetListener, so the very first callback is not counted as foreign.
    mListener.Expect(mUploader);
    mUploader->SetListener(&mListener);
}

void UploaderFixture::TearDown()
{
    // A test whose listener destroyed the uploader sets this to null, so it is not stopped or
    // destroyed a second time.
    if (mUploader) {
        mUploader->Stop();
        mUploader->SetListener(nullptr);
        KuvVodUpload::VodUploader::DestroyVodUploader(mUploader);
        mUploader = nullptr;
    }
    EXPECT_EQ(mListener.ForeignCalls(), 0u);
    ExpectNoSecretLogged(mKey);
    // A test that failed early must not leave the emulator waiting.
    for (const auto& hold : mHolds) {
        // Opening every hold before mEmulator.Stop is the order that lets a hook blocked in its
        // wait return.
        hold->release.open();
    }
    mEmulator.Stop();
    if (!mDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }
}

std::string UploaderFixture::MakeFile(const std::string& name, std::int64_t size)
{
    const std::string path = mDir + "/" + name;
    // The generator is seeded with the size, so two files of the same size hold the same bytes.
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(static_cast<size_t>(size), '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string UploaderFixture::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void UploaderFixture::Prepare(const std::string& filePath, const std::string& objectKey, bool accelerate,
                              const std::string& endpoint)
{
    ASSERT_TRUE(mUploader->SetFile(Widen(filePath).c_str()));
    ASSERT_TRUE(mUploader->SetCheckpointDir(Widen(mCheckpointDir).c_str()));
    ASSERT_TRUE(mUploader->InitWithUploadAuth(MakeUploadAuth(mKey).c_str(),
                                              MakeUploadAddress(endpoint.empty() ? mEmulator.Url() : endpoint, kBucket, objectKey).c_str(),
                                              accelerate));
}

OutcomeEvent UploaderFixture::StartAndWait()
{
    // Outcomes already recorded are counted first, so a repeated call waits for a new outcome
    // rather than an old one.
    const size_t before = mListener.Outcomes().size();
    EXPECT_TRUE(mUploader->Start());
    EXPECT_TRUE(mListener.WaitForOutcomes(before + 1));
    const auto outcomes = mListener.Outcomes();
    // It returns the first outcome after the earlier ones. On a time-out it returns a made-up
    // Failed with code "timeout", so the callers' checks fail on the code.
    return outcomes.size() > before ? outcomes[before] : OutcomeEvent{Outcome::Failed, "timeout", ""};
}

std::vector<int> UploaderFixture::PartUploads(size_t from, const std::string& accessKeyId)
{
    std::vector<int> parts;
    const auto log = mEmulator.RequestLog();
    for (size_t i = from; i < log.size(); ++i) {
        if (log[i].operation == "UploadPart" &&
            (accessKeyId.empty() || AuthorizationKeyId(log[i]) == accessKeyId)) {
            parts.push_back(log[i].partNumber);
        }
    }
    return parts;
}

size_t UploaderFixture::CountOperation(const std::string& operation)
{
    size_t count = 0;
    for (const auto& request : mEmulator.RequestLog()) {
        count += request.operation == operation ? 1 : 0;
    }
    return count;
}

void UploaderFixture::OnPartUpload(int partNumber, std::function<void()> action)
{
    OnRequest("UploadPart", partNumber, std::move(action));
}

void UploaderFixture::OnRequest(const std::string& operation, int partNumber, std::function<void()> action)
{
    YssEmulator::FaultRule rule;
    rule.operation = operation;
    rule.partNumber = partNumber;
    rule.action = YssEmulator::FaultAction::Hook;
    // The action is moved into the hook, and the fault context is ignored.
    rule.hook = [action = std::move(action)](const YssEmulator::FaultContext&) { action(); };
    mEmulator.AddFaultRule(rule);
}

void UploaderFixture::RejectEveryRequest(const std::string& code, const std::string& message)
{
    YssEmulator::FaultRule reject;
    reject.action = YssEmulator::FaultAction::Error;
    reject.status = 403;
    reject.code = code;
    // When no message is given, the rule's own message is left as it is.
    if (!message.empty()) {
        reject.message = message;
    }
    reject.count = -1;
    mEmulator.AddFaultRule(reject);
}

void UploaderFixture::ExpireTokenAtPart(int partNumber)
{
    YssEmulator::FaultRule expire;
    expire.operation = "UploadPart";
    expire.partNumber = partNumber;
    expire.action = YssEmulator::FaultAction::ExpireToken;
    mEmulator.AddFaultRule(expire);
}

std::shared_ptr<PartHold> UploaderFixture::HoldPartUpload(int partNumber)
{
    auto hold = std::make_shared<PartHold>();
    OnPartUpload(partNumber, [hold] {
        hold->entered.open();
        // The wait is bounded at 30 s, and the hold is shared with the hook, so its gates outlive
        // the fixture even if the test never releases them.
        hold->release.waitFor(std::chrono::seconds(30));
    });
    mHolds.push_back(hold);
    return hold;
}

void UploaderFixture::ExpectStored(const std::string& objectKey, const std::string& filePath)
{
    const auto stored = mEmulator.ReadObject(kBucket, objectKey);
    ASSERT_TRUE(stored.has_value()) << objectKey;
    EXPECT_TRUE(*stored == ReadFile(filePath)) << "stored object differs from " << filePath;
}

void UploaderFixture::ExpectNoSecretLogged(const TemporaryKey& key)
{
    // The key id may appear in logs; only the encoded whole credential, the secret and the token
    // are forbidden in any line.
    const std::string wholeCredential = MakeUploadAuth(key);
    for (const LogLine& line : LogSink::Instance().Lines()) {
        EXPECT_EQ(line.text.find(wholeCredential), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(key.secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(key.token), std::string::npos) << line.text;
    }
}

} // namespace UploaderTest
