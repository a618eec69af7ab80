#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// Same values as the upload library's exported LogLevel.
enum SdkLogLevel : int {
    LogLevelOff = 0,
    LogLevelFatal = 1,
    LogLevelError = 2,
    LogLevelWarn = 3,
    LogLevelInfo = 4,
    LogLevelDebug = 5,
    LogLevelTrace = 6,
    LogLevelAll = 7,
};

// A sink receives each finished line (prefix, message, one newline).
// A null sink switches logging off.
using SdkLogCallback = void (*)(SdkLogLevel level, const std::string& line);

// Resets level and sink, then reads "YSS_SDK_LOG_LEVEL"; a known level name
// installs StdErrLogSink.
void InitSdkLogging();
void DeinitSdkLogging();

void SetSdkLogLevel(int level);
int GetSdkLogLevel();
void SetSdkLogCallback(SdkLogCallback callback);
SdkLogCallback GetSdkLogCallback();

// The level's name as "YSS_SDK_LOG_LEVEL" spells it, and its tag in a line;
// empty for a value outside 0..7.
const char* SdkLogLevelName(int level);
const char* SdkLogLevelTag(int level);

// "[local time.ms][LEVEL][tag][thread id]"
std::string FormatLogPrefix(int level, const char* tag);

// Formats one line and hands it to the sink. Does not filter by level: call
// sites check GetSdkLogCallback and GetSdkLogLevel first. Messages are cut at
// 2048 bytes.
void SdkLog(int level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void StdErrLogSink(SdkLogLevel level, const std::string& line);

// A formatted log message with every control character escaped ("\\n",
// "\\r", "\\t", "\\xHH"), so that no value in it can start a line of its
// own; with keepLineEnd, the line end the message ends with stays.
std::string EscapeLogValues(const std::string& message, bool keepLineEnd);

} // namespace YSS
} // namespace QuendalCloud
