#pragma once

namespace base {

// Arms handlers for the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP, SIGSYS) in place of the Windows minidump writer. A crash writes a text
// report with the signal and a backtrace to "<prefix>_YYYY_MM_DD_hh_mm_ss.txt" (local
// time, relative to the working directory at the crash), then the signal takes
// its default course. The handlers use only async-signal-safe calls; on the
// calling thread they run on an alternate stack, so that its stack overflow is
// reported too. The prefix is copied (at most 63 characters). Call once, early,
// on the main thread.
void InstallCrashReport(const char* prefix);

} // namespace base
