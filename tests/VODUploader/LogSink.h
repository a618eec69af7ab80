#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "VODUploader/VodUploadSdk.h"

namespace UploaderTest {

struct LogLine
{
    KuvVodUpload::LogLevel level;
    std::string text;
};

// Collects what the library's log callback receives, from any thread.
class LogSink
{
public:
    static LogSink& Instance();
    // The callback installed for the whole test program.
    static void Callback(KuvVodUpload::LogLevel level, const char* text);

    void Clear();
    std::vector<LogLine> Lines();
    // Lines that contain the text.
    size_t Count(const std::string& text);
    // True when at least count lines contain the text before the time-out.
    bool WaitFor(const std::string& text, size_t count = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    size_t CountLocked(const std::string& text) const;

    std::mutex mMutex;
    std::condition_variable mAdded;
    std::vector<LogLine> mLines;
};

} // namespace UploaderTest
