// vod-openapi-emulator: serves the emulated video-service OpenAPI, with its storage
// emulator, until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tools/emulator/Emulator.h"
#include "tools/openapi-emulator/OpenApiEmulator.h"

namespace {

// Set only by the signal handler and polled by main's loop; a volatile sig_atomic_t is the type a
// handler may write.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

void Usage()
{
    std::fprintf(stderr, "usage: vod-openapi-emulator [--port N] [--yss-port N] [--access-key-id ID] "
                         "[--access-key-secret SECRET] [--bucket NAME] [--data DIR]\n");
}

bool ParseArguments(int argc, char **argv, VodOpenApiEmulator::OpenApiOptions &options)
{
    // One account is always added: these defaults, with a field replaced by --access-key-id or
    // --access-key-secret; an option given twice keeps its last value.
    VodOpenApiEmulator::Account account{"emulator-key-id", "emulator-key-secret", false};
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // Every option takes a value, so a name with nothing after it fails, e.g. "--port" alone
        // gives the usage text and exit code 2.
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        // atoi yields 0 for text that is no number, with no error reported.
        if (name == "--port") options.port = std::atoi(value.c_str());
        else if (name == "--yss-port") options.yssPort = std::atoi(value.c_str());
        else if (name == "--access-key-id") account.accessKeyId = value;
        else if (name == "--access-key-secret") account.accessKeySecret = value;
        else if (name == "--bucket") options.bucket = value;
        else if (name == "--data") options.dataDir = value;
        else return false;
    }
    options.accounts.push_back(account);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    VodOpenApiEmulator::OpenApiOptions options;
    if (!ParseArguments(argc, argv, options)) {
        Usage();
        // Exit code 2 for bad arguments, 1 when the emulator cannot start.
        return 2;
    }
    VodOpenApiEmulator::OpenApiEmulator emulator(options);
    if (!emulator.Start()) {
        std::fprintf(stderr, "vod-openapi-emulator: %s\n", emulator.LastError().c_str());
        return 1;
    }
    // Handlers are installed only after a successful start; an interrupt before that ends the
    // process the default way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("openapi endpoint %s\n", emulator.EndpointPattern().c_str());
    std::printf("storage endpoint %s\n", emulator.Storage().Url().c_str());
    std::printf("account %s, bucket %s, data in %s\n", options.accounts.front().accessKeyId.c_str(),
                options.bucket.c_str(), emulator.Storage().DataDir().c_str());
    // Flushed so that a reader on a pipe sees the endpoints while the process keeps running.
    std::fflush(stdout);
    while (!gStop) ::usleep(100 * 1000);
    // Reached at most about 100 ms after the signal, since the loop above polls gStop at that
    // interval.
    emulator.Stop();
    return 0;
}
