/*
 * Tests the SDK logger by sending every line to an in-memory sink. Each test starts at the most
 * verbose level with CaptureSink installed. TearDown switches logging off and removes the level
 * variable, so no case leaks into the next. The cases cover how InitSdkLogging reads
 * YSS_SDK_LOG_LEVEL, the "[time][LEVEL][tag][thread]" prefix, how message endings and control
 * bytes are rewritten, the 2048-byte cut that keeps multi-byte characters whole, and the stderr
 * sink.
 */
#include "storage/foundation/SdkLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace QuendalCloud {
namespace YSS {
namespace {

// One delivered log call, kept together with the level it was sent at so tests can check both.
struct LoggedLine
{
    SdkLogLevel level;
    std::string text;
};

// Guards gCaptured, because the sink runs on whichever thread logs.
std::mutex gCapturedMutex;
std::vector<LoggedLine> gCaptured;

// Appends under the mutex and never filters, so the captured list shows exactly what the logger
// let through.
void CaptureSink(SdkLogLevel level, const std::string& line)
{
    std::lock_guard<std::mutex> lock(gCapturedMutex);
    gCaptured.push_back({level, line});
}

class SdkLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buffer is cleared before the sink is installed, so only this test's lines are seen.
        gCaptured.clear();
        SetSdkLogLevel(LogLevelAll);
        SetSdkLogCallback(CaptureSink);
    }

    void TearDown() override
    {
        // Resets level and callback to off. Removing the variable keeps a later InitSdkLogging in
        // another test from reading a leftover value.
        DeinitSdkLogging();
        ::unsetenv("YSS_SDK_LOG_LEVEL");
    }

    // The text after the prefix, which ends at the fourth "]".
    static std::string MessageOf(const std::string& line)
    {
        std::size_t pos = 0;
        for (int i = 0; i < 4; ++i) {
            // For "[t][INFO][T][7]abc\n" the fourth "]" is the one after the thread id, so "abc\n"
            // is returned; the time field holds no "]", so counting brackets is enough.
            pos = line.find(']', pos) + 1;
        }
        return line.substr(pos);
    }
};

TEST_F(SdkLogTest, LevelFromEnvironment)
{
    // Each case gives the variable's value, the numeric level expected, and whether InitSdkLogging
    // should install StdErrLogSink.
    struct EnvCase
    {
        const char* value;
        int level;
        bool stdErrSink;
    };
    // Surrounding white space is trimmed and case is ignored. "off" is accepted as level 0 and
    // still installs the stderr sink. Unknown words, empty text and digits give level 0 with no
    // sink.
    const EnvCase cases[] = {
        {" Debug ", 5, true},
        {"\tTRACE\n", 6, true},
        {"all", 7, true},
        {"fatal", 1, true},
        {"off", 0, true},
        {"debugging", 0, false},
        {"", 0, false},
        {"5", 0, false},
    };
    for (const EnvCase& c : cases) {
        ::setenv("YSS_SDK_LOG_LEVEL", c.value, 1);
        // Runs repeatedly without a deinit in between, so each init must replace the previous
        // level and sink rather than keep them.
        InitSdkLogging();
        EXPECT_EQ(c.level, GetSdkLogLevel()) << "'" << c.value << "'";
        EXPECT_EQ(c.stdErrSink ? &StdErrLogSink : nullptr, GetSdkLogCallback()) << "'" << c.value << "'";
    }
}

TEST_F(SdkLogTest, InitWithoutEnvironmentResetsEverything)
{
    ::unsetenv("YSS_SDK_LOG_LEVEL");
    // With no variable set, init turns logging fully off, overriding the level and sink SetUp
    // installed.
    InitSdkLogging();
    EXPECT_EQ(0, GetSdkLogLevel());
    EXPECT_EQ(nullptr, GetSdkLogCallback());
}

TEST_F(SdkLogTest, DeinitSwitchesLoggingOff)
{
    DeinitSdkLogging();
    EXPECT_EQ(0, GetSdkLogLevel());
    EXPECT_EQ(nullptr, GetSdkLogCallback());
    // Even at error level nothing reaches the capture once the level is 0 and the callback is
    // null.
    SdkLog(LogLevelError, "Tag", "nothing");
    EXPECT_TRUE(gCaptured.empty());
}

TEST_F(SdkLogTest, PrefixHasTimeLevelTagAndThread)
{
    // %p output varies by platform, so the pattern below matches the message loosely with
    // "task\(.*\) enter".
    SdkLog(LogLevelDebug, "ThreadExecutor", "task(%p) enter", static_cast<void*>(nullptr));
    ASSERT_EQ(1u, gCaptured.size());
    EXPECT_EQ(LogLevelDebug, gCaptured[0].level);
    // The fourth bracketed field is the kernel thread id of the logging thread, here the test
    // thread.
    const std::string thread = std::to_string(::gettid());
    const std::regex pattern(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\]\[DEBUG\]\[ThreadExecutor\]\[)" +
                             thread + R"(\]task\(.*\) enter\n)");
    EXPECT_TRUE(std::regex_match(gCaptured[0].text, pattern)) << gCaptured[0].text;
}

TEST_F(SdkLogTest, EveryLevelHasItsTag)
{
    // Indexed by numeric level 0 to 7, so level 5 must yield "][DEBUG][T][".
    const char* tags[] = {"[OFF]", "[FATAL]", "[ERROR]", "[WARN]", "[INFO]", "[DEBUG]", "[TRACE]", "[ALL]"};
    for (int level = 0; level < 8; ++level) {
        const std::string prefix = FormatLogPrefix(level, "T");
        EXPECT_NE(std::string::npos, prefix.find(std::string("]") + tags[level] + "[T]["))
            << prefix;
    }
    // Levels 8 and -1 must still give a well-formed prefix; any level text, even empty, passes as
    // long as the tag field follows it.
    EXPECT_NE(std::string::npos, FormatLogPrefix(8, "T").find("][T]["));
    EXPECT_NE(std::string::npos, FormatLogPrefix(-1, "T").find("][T]["));
}

TEST_F(SdkLogTest, MessageLineEnds)
{
    struct EndCase
    {
        const char* message;
        const char* expected;
    };
    // Runs of trailing "\n" collapse to one, a trailing "\r\n" is kept, and an empty message
    // becomes "\n". Breaks and controls inside the text are escaped as "\\n", "\\t" or "\\x" with
    // two hex digits.
    const EndCase cases[] = {
        {"abc", "abc\n"},
        {"abc\n\n\n", "abc\n"},
        {"abc\r\n", "abc\r\n"},
        {"\n", "\n"},
        {"", "\n"},
        // A value's own line breaks and other controls cannot start a line.
        {"a\nb\r\n", "a\\nb\r\n"},
        {"a\x01\tb", "a\\x01\\tb\n"},
    };
    for (const EndCase& c : cases) {
        gCaptured.clear();
        // Passing the message as a "%s" argument keeps its bytes out of format parsing.
        SdkLog(LogLevelInfo, "T", "%s", c.message);
        ASSERT_EQ(1u, gCaptured.size());
        EXPECT_EQ(c.expected, MessageOf(gCaptured[0].text));
    }
}

TEST_F(SdkLogTest, FormatsArguments)
{
    // A 64-bit %lld mixed with other conversions shows the variable arguments are forwarded
    // intact.
    SdkLog(LogLevelWarn, "T", "%d-%s-%lld", 7, "x", 1234567890123LL);
    ASSERT_EQ(1u, gCaptured.size());
    EXPECT_EQ("7-x-1234567890123\n", MessageOf(gCaptured[0].text));
}

TEST_F(SdkLogTest, LongMessagesAreCut)
{
    struct CutCase
    {
        std::string message;
        std::string expected;
    };
    // 2047 filler bytes leave one byte of the 2048 limit, so no multi-byte sequence starting there
    // can fit.
    const std::string x2047(2047, 'x');
    // Longer messages are cut to 2048 bytes before the newline is added. With 2046 filler bytes a
    // 3-byte sequence overruns and is dropped, while a 2-byte one ends exactly at 2048 and stays.
    const CutCase cases[] = {
        {std::string(3000, 'y'), std::string(2048, 'y') + "\n"},
        {std::string(2048, 'z'), std::string(2048, 'z') + "\n"},
        // A two-byte character that the cut would split is dropped whole.
        {x2047 + "\xC3\xA9" + "tail", x2047 + "\n"},
        {x2047 + "\xE2\x82\xAC", x2047 + "\n"},
        {std::string(2046, 'x') + "\xE2\x82\xAC", std::string(2046, 'x') + "\n"},
        {std::string(2046, 'x') + "\xC3\xA9" + "t", std::string(2046, 'x') + "\xC3\xA9\n"},
    };
    for (const CutCase& c : cases) {
        gCaptured.clear();
        SdkLog(LogLevelInfo, "T", "%s", c.message.c_str());
        ASSERT_EQ(1u, gCaptured.size());
        EXPECT_EQ(c.expected, MessageOf(gCaptured[0].text));
    }
}

TEST_F(SdkLogTest, StdErrSinkWritesTheLine)
{
    ::testing::internal::CaptureStderr();
    // The sink writes the line as given, adding no newline and leaving "\r\n" alone.
    StdErrLogSink(LogLevelError, "[x]line\r\n");
    EXPECT_EQ("[x]line\r\n", ::testing::internal::GetCapturedStderr());
}

} // namespace
} // namespace YSS
} // namespace QuendalCloud
