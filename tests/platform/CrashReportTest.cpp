/*
 * Checks the crash reporter end to end: for each case a forked child installs the handler in a
 * fresh temporary folder and crashes, and the parent checks how the child ended and what report it
 * left. ListFolder reads the report folder, Overflow produces a real stack overflow, and CrashCase
 * rows feed the parameterized test.
 */
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CrashReport.h"

namespace {

// Lists the folder's entries without "." and ".."; a folder that cannot be opened yields an empty
// list, which then fails the one-report check.
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    return names;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int Overflow(int depth)
{
    volatile char frame[4096];
    frame[depth % sizeof(frame)] = 1;
    // Each call keeps a volatile 4096-byte frame and adds frame[0] after the recursive call, so it
    // is not a tail call and every level uses more stack until the fault.
    return Overflow(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

struct CrashCase {
    const char* name;
    // How it comes, for the case's name.
    const char* cause;
    int signal;
    void (*crash)();
};

class CrashReportTest : public ::testing::TestWithParam<CrashCase>
{
};

// The child crashes in a folder of its own; the parent sees the signal's
// default outcome and exactly one report naming it, with a backtrace.
TEST_P(CrashReportTest, WritesAReportThenEndsByTheSignal)
{
    char folderTemplate[] = "/tmp/kuv_crash_XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The report is written into the working directory, so the child moves into the folder
        // before installing the handler; exits 90 and 91 are plain exits, which fail the parent's
        // WIFSIGNALED check.
        if (chdir(folder.c_str()) != 0) {
            _exit(90);
        }
        base::InstallCrashReport("VodClient");
        GetParam().crash();
        _exit(91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    const std::vector<std::string> names = ListFolder(folder);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0],
        std::regex(R"(VodClient_\d{4}_\d\d_\d\d_\d\d_\d\d_\d\d\.txt)"))) << names[0];
    std::ifstream file(folder + "/" + names[0]);
    std::stringstream stream;
    stream << file.rdbuf();
    const std::string text = stream.str();
    // The report names the signal in parentheses, e.g. "(SIGBUS)".
    EXPECT_NE(text.find(std::string("(") + GetParam().name + ")"), std::string::npos) << text;
    // The handler's own frames and the test's below the "backtrace:" line.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 8) << text;
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
    std::remove((folder + "/" + names[0]).c_str());
    rmdir(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest, ::testing::Values(
    CrashCase{"SIGSEGV", "Raised", SIGSEGV, [] { raise(SIGSEGV); }},
    CrashCase{"SIGABRT", "Aborted", SIGABRT, [] { std::abort(); }},
    CrashCase{"SIGFPE", "Raised", SIGFPE, [] { raise(SIGFPE); }},
    CrashCase{"SIGBUS", "Sent", SIGBUS, [] { kill(getpid(), SIGBUS); }},
    // A real fault on an overflowed stack: only the alternate stack can report it.
    CrashCase{"SIGSEGV", "OnAnOverflowedStack", SIGSEGV, [] { Overflow(0); }}),
    [](const ::testing::TestParamInfo<CrashCase>& info) {
        // Both SIGSEGV rows share a name, so the cause is appended to keep the test names unique,
        // e.g. SIGSEGVRaised and SIGSEGVOnAnOverflowedStack.
        return std::string(info.param.name) + info.param.cause;
    });

} // namespace
