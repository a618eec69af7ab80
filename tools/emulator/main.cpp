// yss-emulator: serves the emulated object-storage service until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "tools/emulator/Emulator.h"
#include "tools/emulator/WireText.h"

namespace {

// A volatile sig_atomic_t is what a signal handler may safely write and the main loop may read.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

void Usage()
{
    std::fprintf(stderr,
                 "usage: yss-emulator [--port N] [--data DIR] [--access-key-id ID --access-key-secret SECRET "
                 "[--security-token TOKEN]] [--bucket NAME]...\n");
}

bool ParseArguments(int argc, char **argv, YssEmulator::EmulatorOptions &options)
{
    YssEmulator::Credential credential;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // Every option takes a value, so a name given last with no value after it fails the whole
        // command line.
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        uint64_t port = 0;
        if (name == "--port") {
            if (!YssEmulator::ParseUint64(value, port) || port > 65535) return false;
            // Later options overwrite earlier ones, except --bucket, which adds another bucket
            // each time it appears.
            options.port = static_cast<int>(port);
        } else if (name == "--data") options.dataDir = value;
        else if (name == "--access-key-id") credential.accessKeyId = value;
        else if (name == "--access-key-secret") credential.accessKeySecret = value;
        else if (name == "--security-token") credential.securityToken = value;
        else if (name == "--bucket") options.buckets.push_back(value);
        else return false;
    }
    // At most one credential is added, and only when an access key id was given; a secret or token
    // given alone is ignored.
    if (!credential.accessKeyId.empty()) options.credentials.push_back(credential);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    YssEmulator::EmulatorOptions options;
    if (!ParseArguments(argc, argv, options)) {
        Usage();
        // Exit code 2 means bad arguments, and 1 means the emulator could not start.
        return 2;
    }
    YssEmulator::Emulator emulator(options);
    if (!emulator.Start()) {
        std::fprintf(stderr, "yss-emulator: %s\n", emulator.LastError().c_str());
        return 1;
    }
    // Signal handlers are set only after a successful start.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("yss-emulator listening on %s, data in %s\n", emulator.Url().c_str(), emulator.DataDir().c_str());
    std::fflush(stdout);
    while (!gStop) ::usleep(100 * 1000);
    emulator.Stop();
    return 0;
}
