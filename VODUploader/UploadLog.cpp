#include "VODUploader/UploadLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/SysStrings.h"

namespace KuvVodUpload {

namespace {

// 2046 characters and the terminating zero fit the limit of 2047.
constexpr size_t kLineLimit = 2047;

// Atomic so that setting it races with no logging thread.
std::atomic<LogCallback> gLogCallback{nullptr};

void Deliver(LogCallback callback, LogLevel level, const char* format, va_list args)
{
    char line[kLineLimit];
    const int written = vsnprintf(line, sizeof(line), format, args);
    // A value (a file name, a service's message) never writes a line of its
    // own; a cut line no longer ends as its format does.
    const bool cut = written < 0 || static_cast<size_t>(written) >= sizeof(line);
    const std::string escaped = QuendalCloud::YSS::EscapeLogValues(line, !cut);
    callback(level, escaped.substr(0, kLineLimit - 1).c_str());
}

} // namespace

void SetUploadLogCallback(LogCallback callback)
{
    gLogCallback.store(callback, std::memory_order_release);
}

LogCallback GetUploadLogCallback()
{
    return gLogCallback.load(std::memory_order_acquire);
}

void LogToCallback(LogLevel level, const char* format, ...)
{
    const LogCallback callback = GetUploadLogCallback();
    if (!callback) {
        return;
    }
    va_list args;
    va_start(args, format);
    Deliver(callback, level, format, args);
    va_end(args);
}

void YssLogAdapter(QuendalCloud::YSS::SdkLogLevel level, const std::string& line)
{
    const LogCallback callback = GetUploadLogCallback();
    if (!callback) {
        return;
    }
    // The line is text, never a format: a "%" in an encoded URL stays as it is.
    callback(static_cast<LogLevel>(level), line.substr(0, kLineLimit - 1).c_str());
}

std::string WideToUtf8Codecvt(const std::wstring& text)
{
    return base::SysWideToUTF8(text);
}

} // namespace KuvVodUpload
