// Resumable upload of a 1 GiB file to the emulator, in 1 MiB parts, with one
// thread (as the upload SDK runs it) and with four. The emulator runs in a child
// process so that the peak resident memory reported is the client's alone.
// "MB/s" is the whole call; "parts_MB/s" stops at the last part's last byte, which
// leaves out the emulator's assembly of the object on completion and compares
// with the emulator's own curl benchmark of part uploads.
// Run by hand: ./resumable_upload_bench [--benchmark_filter=...]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "storage/client/SdkFunctions.h"
#include "storage/client/YssClient.h"
#include "tools/emulator/Emulator.h"

namespace {

using namespace QuendalCloud::YSS;

constexpr std::uint64_t kFileSize = 1ull << 30;
constexpr std::uint64_t kPartSize = 1ull << 20;
constexpr const char* kBucket = "bench-bucket";
constexpr const char* kKeyId = "bench-ak";
constexpr const char* kKeySecret = "bench-sk";

struct BenchEnvironment
{
    std::string dir;
    std::string file;
    int port = 0;
    pid_t emulator = -1;
    int keepAlive = -1;
};

BenchEnvironment gEnv;
using Clock = std::chrono::steady_clock;

// The emulator serves until the parent closes the pipe.
bool StartEmulatorProcess(const std::string& dataDir)
{
    int toChild[2];
    int toParent[2];
    if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) {
        return false;
    }
    gEnv.emulator = ::fork();
    if (gEnv.emulator < 0) {
        return false;
    }
    if (gEnv.emulator == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        YssEmulator::EmulatorOptions options;
        options.dataDir = dataDir;
        options.credentials.push_back({kKeyId, kKeySecret, ""});
        options.buckets.push_back(kBucket);
        YssEmulator::Emulator emulator(options);
        int port = emulator.Start() ? emulator.Port() : 0;
        if (::write(toParent[1], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) {
            ::_exit(1);
        }
        char byte;
        while (::read(toChild[0], &byte, 1) > 0) {
        }
        emulator.Stop();
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    gEnv.keepAlive = toChild[1];
    const bool ok = ::read(toParent[0], &gEnv.port, sizeof gEnv.port) == static_cast<ssize_t>(sizeof gEnv.port) &&
                    gEnv.port > 0;
    ::close(toParent[0]);
    return ok;
}

// Random-looking bytes, so that nothing on the way gets an easy ride.
bool WriteTestFile(const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    std::string block(kPartSize, '\0');
    std::uint64_t state = 88172645463325252ull;
    for (std::uint64_t written = 0; written < kFileSize && file; written += block.size()) {
        for (char& byte : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            byte = static_cast<char>(state);
        }
        file.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    return static_cast<bool>(file);
}

// Forgets the peak so far (Linux "clear_refs" 5), then reads it back later.
void ResetPeakRss()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakRssMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0;
}

void BM_ResumableUpload(benchmark::State& state)
{
    const auto threads = static_cast<std::uint32_t>(state.range(0));
    ClientOptions options;
    YssClient client("http://127.0.0.1:" + std::to_string(gEnv.port), kKeyId, kKeySecret, options);
    ResetPeakRss();
    std::uint64_t uploaded = 0;
    double partSeconds = 0;
    for (auto _ : state) {
        const std::string key = "bench-" + std::to_string(threads);
        UploadObjectRequest request(kBucket, key, gEnv.file, "", kPartSize, threads);
        // The last part's last byte: what follows is the emulator assembling the object.
        Clock::time_point lastByte;
        request.SetTransferProgress({[&lastByte](std::size_t, std::int64_t done, std::int64_t total, void*) {
                                         if (done == total) {
                                             lastByte = Clock::now();
                                         }
                                     },
                                     nullptr});
        const Clock::time_point start = Clock::now();
        const PutObjectOutcome outcome = client.ResumableUploadObject(request);
        if (!outcome.isSuccess()) {
            state.SkipWithError((outcome.error().Code() + " " + outcome.error().Message()).c_str());
            break;
        }
        uploaded += kFileSize;
        partSeconds += std::chrono::duration<double>(lastByte - start).count();
        state.PauseTiming();
        client.DeleteObject(kBucket, key);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(uploaded));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(uploaded) / 1e6, benchmark::Counter::kIsRate);
    state.counters["parts_MB/s"] = partSeconds > 0 ? static_cast<double>(uploaded) / 1e6 / partSeconds : 0;
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}

BENCHMARK(BM_ResumableUpload)->Arg(1)->Arg(4)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/kuv-upload-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 1;
    }
    gEnv.dir = pattern;
    gEnv.file = gEnv.dir + "/upload.bin";
    // Before any thread exists in this process.
    if (!StartEmulatorProcess(gEnv.dir + "/service")) {
        std::fprintf(stderr, "cannot start the emulator\n");
        return 1;
    }
    int status = 1;
    if (WriteTestFile(gEnv.file)) {
        InitializeSdk();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        ShutdownSdk();
        status = 0;
    }
    ::close(gEnv.keepAlive);
    ::waitpid(gEnv.emulator, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(gEnv.dir, ignored);
    return status;
}
