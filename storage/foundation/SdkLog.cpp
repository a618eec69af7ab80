/*
 * Formats SDK log lines and hands them to one process-wide sink. InitSdkLogging reads the level
 * from the environment and, for a known name, installs StdErrLogSink. SdkLog builds each line as
 * prefix plus message. It escapes control characters so that a value containing a line break stays
 * on one line, and cuts the message at 2048 bytes without splitting a UTF-8 sequence.
 */
#include "storage/foundation/SdkLog.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <ctime>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Set at start-up and read by every logging thread; atomics keep the reads
// free of data races without adding a lock.
std::atomic<int> gLogLevel{LogLevelOff};
// Stored with release and loaded with acquire, so a thread that sees a new sink also sees
// everything written before the sink was installed.
std::atomic<SdkLogCallback> gLogCallback{nullptr};

constexpr int kLevelCount = 8;
const char* const kLevelNames[kLevelCount] = {
    "off", "fatal", "error", "warn", "info", "debug", "trace", "all",
};
const char* const kLevelTags[kLevelCount] = {
    "[OFF]", "[FATAL]", "[ERROR]", "[WARN]", "[INFO]", "[DEBUG]", "[TRACE]", "[ALL]",
};

constexpr std::size_t kMaxMessageLength = 2048;

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length of text[0, length) without a multi-byte UTF-8 sequence that the cut
// left incomplete.
std::size_t Utf8SafeLength(const char* text, std::size_t length)
{
    std::size_t start = length;
    // Steps back over at most three trailing continuation bytes (bit pattern 10xxxxxx) to find
    // where the last sequence starts.
    while (start > 0 && IsUtf8Continuation(text[start - 1]) && length - start < 3) {
        --start;
    }
    if (start == 0) {
        return length;
    }
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t needed = 0;
    if ((lead & 0xE0) == 0xC0) {
        needed = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        needed = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        needed = 4;
    } else {
        return length;
    }
    const std::size_t present = length - start + 1;
    // present counts the lead byte plus its continuation bytes. Text ending in E2 82, two bytes of
    // a three-byte sequence, gives start = length - 1 and present = 2 < 3, so the result is start
    // - 1 and both bytes are dropped. Text ending in E2 82 AC gives present = 3 and is kept whole.
    return present < needed ? start - 1 : length;
}

bool IsControl(unsigned char c)
{
    // Bytes below 0x20, and DEL, count as control bytes; bytes from 0x80 up pass through
    // unchanged, so UTF-8 text survives.
    return c < 0x20 || c == 0x7F;
}

void AppendEscaped(std::string& out, unsigned char c)
{
    switch (c) {
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    // Any other control byte becomes \x followed by two uppercase hex digits: 0x1B becomes \x1B.
    default: {
        static const char kHex[] = "0123456789ABCDEF";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    }
}

} // namespace

std::string EscapeLogValues(const std::string& message, bool keepLineEnd)
{
    std::size_t body = message.size();
    // With keepLineEnd, the trailing run of CR and LF bytes is copied raw while earlier ones are
    // escaped: a, LF, b, CR, LF comes out as a, backslash, n, b, CR, LF.
    while (keepLineEnd && body > 0 && (message[body - 1] == '\r' || message[body - 1] == '\n')) {
        --body;
    }
    const std::size_t kept = message.size() - body;
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < body; ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (IsControl(c)) {
            AppendEscaped(out, c);
        } else {
            out += message[i];
        }
    }
    return out.append(message, body, kept);
}

void InitSdkLogging()
{
    SetSdkLogLevel(LogLevelOff);
    SetSdkLogCallback(nullptr);
    const char* value = std::getenv("YSS_SDK_LOG_LEVEL");
    if (value == nullptr) {
        return;
    }
    // The level is looked up by name after Trim and ToLower, so " Debug " selects level 5; a name
    // not in kLevelNames leaves logging off.
    const std::string name = ToLower(Trim(value).c_str());
    for (int level = 0; level < kLevelCount; ++level) {
        if (name == kLevelNames[level]) {
            SetSdkLogLevel(level);
            SetSdkLogCallback(StdErrLogSink);
            return;
        }
    }
}

void DeinitSdkLogging()
{
    SetSdkLogLevel(LogLevelOff);
    SetSdkLogCallback(nullptr);
}

void SetSdkLogLevel(int level)
{
    gLogLevel.store(level, std::memory_order_relaxed);
}

int GetSdkLogLevel()
{
    return gLogLevel.load(std::memory_order_relaxed);
}

void SetSdkLogCallback(SdkLogCallback callback)
{
    gLogCallback.store(callback, std::memory_order_release);
}

SdkLogCallback GetSdkLogCallback()
{
    return gLogCallback.load(std::memory_order_acquire);
}

const char* SdkLogLevelName(int level)
{
    return level >= 0 && level < kLevelCount ? kLevelNames[level] : "";
}

const char* SdkLogLevelTag(int level)
{
    return level >= 0 && level < kLevelCount ? kLevelTags[level] : "";
}

std::string FormatLogPrefix(int level, const char* tag)
{
    using namespace std::chrono;
    const std::int64_t sinceEpochMs =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(sinceEpochMs / 1000);
    const int millis = static_cast<int>(sinceEpochMs % 1000);

    // If localtime_r fails, the time text stays empty and the stamp reads like "[.042]".
    std::tm local{};
    char timeText[64] = "";
    if (localtime_r(&seconds, &local) != nullptr) {
        std::strftime(timeText, sizeof(timeText), "%Y-%m-%d %H:%M:%S", &local);
    }

    char stamp[96];
    std::snprintf(stamp, sizeof(stamp), "[%s.%03d]", timeText, millis);
    std::string prefix = stamp;
    prefix += SdkLogLevelTag(level);
    prefix += '[';
    prefix += tag != nullptr ? tag : "";
    prefix += "][";
    prefix += std::to_string(static_cast<long>(gettid()));
    prefix += ']';
    return prefix;
}

void SdkLog(int level, const char* tag, const char* format, ...)
{
    const SdkLogCallback sink = GetSdkLogCallback();
    if (sink == nullptr) {
        return;
    }

    char message[kMaxMessageLength + 1];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);

    // vsnprintf reports the untruncated length; only what fits was written.
    std::string text;
    // A formatting error still sends a line, made of the prefix and an empty message.
    if (written < 0) {
        text.clear();
    } else if (static_cast<std::size_t>(written) > kMaxMessageLength) {
        // The message was cut at an arbitrary point, so no line end is kept. Escaping can lengthen
        // the text, so it is cut back to 2048 bytes, and the cut is moved back off any incomplete
        // UTF-8 sequence.
        text = EscapeLogValues(std::string(message, kMaxMessageLength), false);
        text.resize(Utf8SafeLength(text.data(), std::min(text.size(), kMaxMessageLength)));
    } else {
        text = EscapeLogValues(std::string(message, static_cast<std::size_t>(written)), true);
        // Trailing newlines are removed because exactly one is added below.
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        // Escaping can push a message that fit past the limit: each LF becomes two bytes and each
        // 0x01 becomes four.
        if (text.size() > kMaxMessageLength) {
            text.resize(Utf8SafeLength(text.data(), kMaxMessageLength));
        }
    }

    std::string line = FormatLogPrefix(level, tag);
    line += text;
    line += '\n';
    sink(static_cast<SdkLogLevel>(level), line);
}

void StdErrLogSink(SdkLogLevel /*level*/, const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace YSS
} // namespace QuendalCloud
