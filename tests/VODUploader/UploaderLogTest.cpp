#include <string>

#include "tests/VODUploader/UploaderFixture.h"

namespace UploaderTest {

namespace {

// Sets the storage client's log level while it lives; the tests run at info.
class LogLevelScope
{
public:
    explicit LogLevelScope(KuvVodUpload::LogLevel level) { KuvVodUpload::SetLogLevel(level); }
    ~LogLevelScope() { KuvVodUpload::SetLogLevel(KuvVodUpload::LogLevelInfo); }
};

class UploaderLogTest : public UploaderFixture
{
protected:
    // StartAndWait with the storage client's debug lines on.
    OutcomeEvent StartAndWaitAtDebugLevel()
    {
        const LogLevelScope debug(KuvVodUpload::LogLevelDebug);
        return StartAndWait();
    }
};

TEST_F(UploaderLogTest, LongLineReachesTheCallbackCutTo2046Characters)
{
    const std::string dir = "/" + std::string(3000, 'd');
    ASSERT_TRUE(mUploader->SetCheckpointDir(Widen(dir).c_str()));
    const std::string line = LogSink::Instance().Lines().back().text;
    EXPECT_EQ(line.size(), 2046u);
    EXPECT_EQ(line, ("[uploader] SetCheckpointDir, dir=" + dir).substr(0, 2046));
}

// A value with control characters (a file name with a line break here) stays
// inside its own line: nothing it holds can forge a line of the log.
TEST_F(UploaderLogTest, ControlCharactersInValuesAreEscaped)
{
    const std::string path = MakeFile("a\n[uploader] forged\tline\r.mp4", 1024);
    ASSERT_TRUE(mUploader->SetFile(Widen(path).c_str()));
    const std::string line = LogSink::Instance().Lines().back().text;
    EXPECT_NE(line.find("a\\n[uploader] forged\\tline\\r.mp4"), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of("\n\r\t"), line.size() - 2) << line;
    EXPECT_EQ(line.substr(line.size() - 3), " \r\n");
}

TEST_F(UploaderLogTest, WithoutCallbackLinesAreDropped)
{
    KuvVodUpload::SetLogCallback(nullptr);
    EXPECT_TRUE(mUploader->SetCheckpointDir(L"/somewhere"));
    EXPECT_FALSE(mUploader->SetFile(L""));
    KuvVodUpload::SetLogCallback(&LogSink::Callback);
    EXPECT_TRUE(LogSink::Instance().Lines().empty());
}

TEST_F(UploaderLogTest, UploaderLinesNameTheirStepAndHideTheCredential)
{
    const std::string path = MakeFile("clip.mp4", 2 * kMiB + 5);
    Prepare(path, "video/clip.mp4");
    const OutcomeEvent outcome = StartAndWait();
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;
    ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end, enable system hibernate \r\n"));

    const std::string address = MakeUploadAddress(mEmulator.Url(), kBucket, "video/clip.mp4");
    const auto lines = LogSink::Instance().Lines();
    size_t uploaderLines = 0;
    for (const auto& line : lines) {
        if (line.text.rfind("[uploader] ", 0) != 0) {
            continue;
        }
        ++uploaderLines;
        EXPECT_EQ(line.text.substr(line.text.size() - 3), " \r\n") << line.text;
    }
    EXPECT_GE(uploaderLines, 6u);
    EXPECT_EQ(LogSink::Instance().Count("[uploader] InitWithUploadAuth, uploadAuth:"), 1u);
    EXPECT_EQ(LogSink::Instance().Count("uploadAddress:" + address + ", accelerate:0 \r\n"), 1u);
    EXPECT_EQ(LogSink::Instance().Count(mKey.id), 1u);
    EXPECT_EQ(LogSink::Instance().Count("[uploader] upload task begin, disable system hibernate \r\n"), 1u);
    EXPECT_EQ(LogSink::Instance().Count("[uploader] ResumableUploadObject successed, requestId="), 1u);
    // The credential appears only as its key id; TearDown checks that neither it
    // whole nor its secret or token was logged.
}

TEST_F(UploaderLogTest, UploaderLinesPassWhateverTheLevelAndClientLinesDoNot)
{
    Prepare(MakeFile("quiet.mp4", 1000), "video/quiet.mp4");
    {
        const LogLevelScope off(KuvVodUpload::LogLevelOff);
        const OutcomeEvent outcome = StartAndWait();
        ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;
        ASSERT_TRUE(LogSink::Instance().WaitFor("[uploader] upload task end, enable system hibernate \r\n"));
    }
    EXPECT_EQ(LogSink::Instance().Count("[uploader] Start, "), 1u);
    EXPECT_EQ(LogSink::Instance().Count("[uploader] ResumableUploadObject successed"), 1u);
    for (const auto& line : LogSink::Instance().Lines()) {
        EXPECT_EQ(line.text.rfind("[uploader] ", 0), 0u) << line.text;
    }
}

// Debug lines show every request's headers and the text it signs: the
// credential's headers are there, their values are not (TearDown looks for the
// secret and the token in every line).
TEST_F(UploaderLogTest, DebugLinesShowTheCredentialHeadersWithoutTheirValues)
{
    const std::string path = MakeFile("debug.mp4", 2 * kMiB + 5);
    Prepare(path, "video/debug.mp4");
    const OutcomeEvent outcome = StartAndWaitAtDebugLevel();
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;

    size_t sentHeaders = 0;
    size_t signedTexts = 0;
    for (const auto& line : LogSink::Instance().Lines()) {
        if (line.text.find("Send header: PUT ") != std::string::npos) {
            ++sentHeaders;
            EXPECT_NE(line.text.find("x-yss-security-token: <redacted>"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("Authorization: <redacted>"), std::string::npos) << line.text;
        }
        if (line.text.find("CanonicalString:PUT") != std::string::npos) {
            ++signedTexts;
            EXPECT_NE(line.text.find("x-yss-security-token:<redacted>"), std::string::npos) << line.text;
        }
    }
    // One line of each for every part.
    EXPECT_GE(sentHeaders, 3u);
    EXPECT_GE(signedTexts, 3u);
    ExpectStored("video/debug.mp4", path);
}

TEST_F(UploaderLogTest, StorageClientLinesKeepPercentSignsLiterallyAndAreCut)
{
    // An object key that would be format directives if the line were a format,
    // long enough that the request line sent, URL-encoded, exceeds a log line.
    const std::string key = "media/100%sure%d%n%x/" + std::string(800, '%') + ".mp4";
    Prepare(MakeFile("p.mp4", 1000), key);
    const OutcomeEvent outcome = StartAndWaitAtDebugLevel();
    ASSERT_EQ(outcome.outcome, Outcome::Succeeded) << outcome.code << " " << outcome.message;

    size_t clientLines = 0;
    size_t clientLinesWithKey = 0;
    size_t cutLines = 0;
    for (const auto& line : LogSink::Instance().Lines()) {
        if (line.text.rfind("[uploader] ", 0) == 0) {
            continue;
        }
        ++clientLines;
        EXPECT_LE(line.text.size(), 2046u);
        cutLines += line.text.size() == 2046u ? 1 : 0;
        // The key as it is, or URL-encoded as on a request line.
        if (line.text.find("100%sure%d%n%x") != std::string::npos ||
            line.text.find("100%25sure%25d%25n%25x") != std::string::npos) {
            ++clientLinesWithKey;
        }
    }
    EXPECT_GT(clientLines, 0u);
    EXPECT_GT(clientLinesWithKey, 0u);
    EXPECT_GT(cutLines, 0u);
    ExpectStored(key, mDir + "/p.mp4");
}

} // namespace

} // namespace UploaderTest
