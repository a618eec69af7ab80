/*
 * Installs one handler for seven fatal signals, run on the alternate stack. It builds a
 * time-stamped file name from the prefix and the UTC offset captured at install. It writes the
 * signal, fault details, process id and a backtrace with raw system calls, then restores the
 * default action and raises the signal again. Everything the handler touches is fixed-size static
 * storage that InstallCrashReport prepares, so that must run first.
 */
#include "platform/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace base {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kStackSize = 64 * 1024;
constexpr int kMaxFrames = 64;

// Everything the handler needs is prepared here beforehand: nothing may be
// allocated or looked up once a signal arrives.
alignas(16) char gAltStack[kStackSize];
char gPrefix[64];
long gUtcOffsetSeconds = 0;

// A fixed buffer that the handler fills with plain copies.
class Text
{
public:
    void Add(const char* text)
    {
        // Text beyond 255 characters is cut off, keeping one byte for the terminating zero.
        while (*text && mLength < sizeof(mBuffer) - 1) {
            mBuffer[mLength++] = *text++;
        }
        mBuffer[mLength] = '\0';
    }

    void AddNumber(std::uint64_t value, int width = 0, unsigned base = 10)
    {
        char digits[24];
        int count = 0;
        // Digits come out least significant first and are reversed below; the do-loop still writes
        // one digit for zero.
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0);
        // Zeros are padded on the high side up to width, never past 20 digits; 7 with width 2
        // gives "07".
        while (count < width && count < 20) {
            digits[count++] = '0';
        }
        char out[25];
        for (int i = 0; i < count; ++i) {
            out[i] = digits[count - 1 - i];
        }
        out[count] = '\0';
        Add(out);
    }

    const char* Data() const { return mBuffer; }
    std::size_t Length() const { return mLength; }

private:
    char mBuffer[256] = {};
    std::size_t mLength = 0;
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    case SIGSYS: return "SIGSYS";
    default: return "signal";
    }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), since
// localtime_r may take locks and read files.
void CivilFromDays(std::int64_t days, int* year, int* month, int* day)
{
    // Shifts the epoch to a year that starts in March, so the leap day ends each year. For day 0
    // the steps give era 4, year of era 369, day of year 306 and month index 10, hence 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month index 0 is March, so indices 10 and 11 are January and February of the next civil
    // year, which is why the year gets one added.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

void BuildFileName(Text* name)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // The offset is the one captured at install, so a later daylight-saving change is not
    // reflected in the name.
    const std::int64_t local = static_cast<std::int64_t>(now.tv_sec) + gUtcOffsetSeconds;
    std::int64_t days = local / 86400;
    std::int64_t seconds = local % 86400;
    // Division truncates toward zero, so one second before the epoch gives days 0 and seconds -1,
    // corrected here to day -1 and second 86399.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, &year, &month, &day);
    name->Add(gPrefix);
    name->Add("_");
    name->AddNumber(static_cast<std::uint64_t>(year), 4);
    const std::int64_t parts[] = {month, day, seconds / 3600, seconds / 60 % 60, seconds % 60};
    for (std::int64_t part : parts) {
        name->Add("_");
        name->AddNumber(static_cast<std::uint64_t>(part), 2);
    }
    name->Add(".txt");
}

void WriteAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        // Gives up at the first write that reports an error or writes nothing, leaving the report
        // short.
        if (written <= 0) {
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void WriteReport(int signal, const siginfo_t* info)
{
    Text name;
    BuildFileName(&name);
    // Mode 0600 keeps the report readable only by its owner; an existing file of the same name is
    // truncated.
    const int fd = open(name.Data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    Text head;
    head.Add("fatal signal ");
    head.AddNumber(static_cast<std::uint64_t>(signal));
    head.Add(" (");
    head.Add(SignalName(signal));
    head.Add(")\n");
    // Only a fault raised by the kernel has an address; a sent signal has a sender.
    if (info && info->si_code > 0) {
        head.Add("signal code ");
        head.AddNumber(static_cast<std::uint64_t>(info->si_code));
        head.Add("\nfault address 0x");
        head.AddNumber(reinterpret_cast<std::uintptr_t>(info->si_addr), 0, 16);
        head.Add("\n");
    }
    head.Add("process ");
    head.AddNumber(static_cast<std::uint64_t>(getpid()));
    head.Add("\nbacktrace:\n");
    WriteAll(fd, head.Data(), head.Length());

    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    WriteReport(signal, info);
    // The default action again, and the same signal once this handler returns
    // (it is blocked until then): the process ends as it would have.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

} // namespace

void InstallCrashReport(const char* prefix)
{
    // The static buffer starts zeroed and strncpy writes at most 63 bytes, so the last byte stays
    // the terminator; a null prefix counts as empty.
    std::strncpy(gPrefix, prefix ? prefix : "", sizeof(gPrefix) - 1);

    tzset();
    const time_t now = time(nullptr);
    tm local = {};
    if (localtime_r(&now, &local)) {
        gUtcOffsetSeconds = local.tm_gmtoff;
    }

    // The first backtrace loads the unwinder, which allocates: do it now.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t stack = {};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof(gAltStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = &OnFatalSignal;
    // SA_SIGINFO selects the three-argument handler that receives siginfo; SA_ONSTACK moves it
    // onto the alternate stack where one is set.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace base
