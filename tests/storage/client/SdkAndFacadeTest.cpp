/*
 * Checks the SDK-wide functions: start and stop, the log callback and level they keep or reset,
 * the public CRC64 helpers, and what the client writes to the log. KeepLine collects log lines
 * into a function-local static list. Callback and level are process-wide, so the logging tests set
 * them back to null and off when they finish.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedClientFixture.h"
#include "storage/client/SdkFunctions.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

// The function-local static is built on first use and outlives each test, so every test that reads
// it clears it first.
std::vector<std::string>& LoggedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void KeepLine(SdkLogLevel, const std::string& line)
{
    LoggedLines().push_back(line);
}

// Initialize and shutdown are both idempotent: a second InitializeSdk keeps the SDK initialized,
// and a second ShutdownSdk changes nothing.
TEST(SdkLifecycleTest, StartAndStopHappenOnceEach)
{
    ShutdownSdk();
    EXPECT_FALSE(IsSdkInitialized());

    InitializeSdk();
    InitializeSdk();
    EXPECT_TRUE(IsSdkInitialized());

    ShutdownSdk();
    EXPECT_FALSE(IsSdkInitialized());
    ShutdownSdk();
    EXPECT_FALSE(IsSdkInitialized());
}

// A shutdown while not initialized, or an initialize while already initialized, leaves the
// caller's callback and level alone. Only a real shutdown after an initialize resets them to null
// and LogLevelOff.
TEST(SdkLifecycleTest, RepeatedCallsLeaveTheLogAsTheCallerSetIt)
{
    ShutdownSdk();
    SetLogCallback(&KeepLine);
    SetLogLevel(LogLevelDebug);
    ShutdownSdk();
    EXPECT_EQ(&KeepLine, GetSdkLogCallback());
    EXPECT_EQ(LogLevelDebug, GetSdkLogLevel());

    InitializeSdk();
    SetLogCallback(&KeepLine);
    SetLogLevel(LogLevelTrace);
    InitializeSdk();
    EXPECT_EQ(&KeepLine, GetSdkLogCallback());
    EXPECT_EQ(LogLevelTrace, GetSdkLogLevel());

    ShutdownSdk();
    EXPECT_EQ(nullptr, GetSdkLogCallback());
    EXPECT_EQ(LogLevelOff, GetSdkLogLevel());
}

// CombineCRC64 joins the CRCs of two adjacent pieces given the second piece's length, 5 here. The
// result must equal the CRC of all nine bytes.
TEST(SdkCrcTest, PublicCrcHelpersMatchTheServiceForm)
{
    const std::string text = "123456789";
    EXPECT_EQ(0x995DC9BBDF1939FAull, ComputeCRC64(0, text.data(), text.size()));
    const std::uint64_t head = ComputeCRC64(0, text.data(), 4);
    const std::uint64_t tail = ComputeCRC64(0, text.data() + 4, 5);
    EXPECT_EQ(ComputeCRC64(0, text.data(), text.size()), CombineCRC64(head, tail, 5));
}

using SwitchLogTest = ScriptedClientFixture;

// Disable and enable each log one line at debug level and none at info level, and each line is
// tagged with the class name.
TEST_F(SwitchLogTest, SwitchesLogAtDebugLevelOnly)
{
    struct Case
    {
        SdkLogLevel level;
        size_t lines;
    };
    SetLogCallback(&KeepLine);
    for (const Case testCase : {Case{LogLevelInfo, 0}, Case{LogLevelDebug, 2}}) {
        SCOPED_TRACE(testCase.level);
        LoggedLines().clear();
        SetLogLevel(testCase.level);
        Client().DisableRequest();
        Client().EnableRequest();
        ASSERT_EQ(testCase.lines, LoggedLines().size());
        if (testCase.lines) {
            EXPECT_NE(std::string::npos, LoggedLines()[0].find("[YssClientImpl]"));
            EXPECT_NE(std::string::npos, LoggedLines()[0].find(") DisableRequest"));
            EXPECT_NE(std::string::npos, LoggedLines()[1].find(") EnableRequest"));
        }
    }
    SetLogCallback(nullptr);
    SetLogLevel(LogLevelOff);
}

using SigningLogTest = ScriptedClientFixture;

// At debug level the signing lines are logged with the token and signature replaced by
// "<redacted>". The signature is the text after the last ':' of the sent Authorization header, and
// no logged line may contain it or the token.
TEST_F(SigningLogTest, DebugLinesOfASignatureHideTokenAndSignature)
{
    securityToken = "secret-session-token";
    SetLogCallback(&KeepLine);
    SetLogLevel(LogLevelDebug);
    LoggedLines().clear();
    Client().PutObject(PutObjectRequest("bucket", "k", Body("x")));
    SetLogCallback(nullptr);
    SetLogLevel(LogLevelOff);

    const std::string authorization = http->LastRequest()->header("Authorization");
    const std::string signature = authorization.substr(authorization.rfind(':') + 1);
    ASSERT_FALSE(signature.empty());
    const auto lineWith = [](const std::string& text) {
        for (const std::string& line : LoggedLines()) {
            if (line.find(text) != std::string::npos) {
                return line;
            }
        }
        return std::string();
    };
    // The canonical string's line breaks stay inside its one log line.
    const std::string canonical = lineWith(") CanonicalString:PUT\\n");
    EXPECT_NE(std::string::npos, canonical.find("\\nx-yss-security-token:<redacted>\\n/bucket/k")) << canonical;
    const std::string authorizationLine = lineWith(") Authorization:");
    // The Authorization line ends with a real newline right after the redacted signature, unlike
    // the escaped breaks inside the canonical string.
    EXPECT_NE(std::string::npos, authorizationLine.find(") Authorization:YSS ak:<redacted>\n")) << authorizationLine;
    for (const std::string& line : LoggedLines()) {
        EXPECT_EQ(std::string::npos, line.find(securityToken)) << line;
        EXPECT_EQ(std::string::npos, line.find(signature)) << line;
    }
}

using ResumableEntryTest = ScriptedClientFixture;

// Each invalid resumable upload fails with ValidateError and its own message before any request is
// sent. The source file exists so that only the named check fails, and it is deleted at the end.
TEST_F(ResumableEntryTest, InvalidTransfersFailWithTheTransferMessage)
{
    const std::string file = ::testing::TempDir() + "client_resumable_source.bin";
    {
        std::ofstream out(file, std::ios::binary);
        out << "content";
    }
    UploadObjectRequest noThread("bucket", "k", file);
    noThread.SetThreadNum(0);
    struct Case
    {
        const char* name;
        UploadObjectRequest request;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"bucket", UploadObjectRequest("Bad_Bucket", "k", file),
         "The bucket name is invalid. A bucket name must  be comprised of lower-case characters, numbers or "
         "dash(-) with 3-63 characters long."},
        {"part size", UploadObjectRequest("bucket", "k", file, "", 100, 1), "The part size is less than 100KB."},
        {"thread count", noThread, "The thread num is less than 1."},
        {"checkpoint directory", UploadObjectRequest("bucket", "k", file, file + ".missing-dir"),
         "Checkpoint directory is not exist."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const PutObjectOutcome outcome = Client().ResumableUploadObject(testCase.request);
        ASSERT_FALSE(outcome.isSuccess());
        EXPECT_EQ("ValidateError", outcome.error().Code());
        EXPECT_EQ(testCase.message, outcome.error().Message());
    }
    EXPECT_TRUE(http->Requests().empty());
    std::remove(file.c_str());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
