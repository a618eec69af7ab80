/*
 * Captures every line the library logs into one process-wide sink, and starts the library once for
 * the whole test program through a gtest global environment that installs Callback as the log
 * callback. Callback may run on any library thread. It appends under mMutex and then wakes
 * waiters, so WaitFor can block until enough matching lines have arrived. Tests clear the sink
 * between cases and read copies through Lines or Count.
 */
#include "tests/VODUploader/LogSink.h"

#include <gtest/gtest.h>

namespace UploaderTest {

namespace {

// The library is started once for the whole program, as a client program does.
class SdkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        KuvVodUpload::InitializeSdk();
        KuvVodUpload::SetLogLevel(KuvVodUpload::LogLevelInfo);
        KuvVodUpload::SetLogCallback(&LogSink::Callback);
    }
    void TearDown() override
    {
        KuvVodUpload::SetLogCallback(nullptr);
        KuvVodUpload::ShutdownSdk();
    }
};

// Registering during static initialisation makes gtest run SetUp before the first test and
// TearDown after the last one; gtest owns the environment object from here on.
[[maybe_unused]] ::testing::Environment* const gSdkEnvironment =
    ::testing::AddGlobalTestEnvironment(new SdkEnvironment);

} // namespace

LogSink& LogSink::Instance()
{
    // A function-local static is built on first use and thread-safely, so a library thread that
    // logs first still gets the one sink.
    static LogSink sink;
    return sink;
}

void LogSink::Callback(KuvVodUpload::LogLevel level, const char* text)
{
    LogSink& sink = Instance();
    {
        std::lock_guard<std::mutex> lock(sink.mMutex);
        sink.mLines.push_back(LogLine{level, text});
    }
    // Notifying after the lock is released lets woken waiters take the mutex at once instead of
    // blocking on it again.
    sink.mAdded.notify_all();
}

void LogSink::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLines.clear();
}

std::vector<LogLine> LogSink::Lines()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLines;
}

size_t LogSink::Count(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return CountLocked(text);
}

bool LogSink::WaitFor(const std::string& text, size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The predicate is checked before any waiting, so lines logged before this call count too; a
    // count of 0 returns true at once.
    return mAdded.wait_for(lock, timeout, [&] { return CountLocked(text) >= count; });
}

size_t LogSink::CountLocked(const std::string& text) const
{
    size_t count = 0;
    for (const LogLine& line : mLines) {
        // This is a substring match counted per line: a line that holds the text twice counts
        // once, and an empty text matches every line.
        if (line.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

} // namespace UploaderTest
