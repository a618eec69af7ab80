// Resumable download of 1 024 000 000 bytes in 10 000 parts of 102 400 bytes
// with four threads from the emulator, with and without a checkpoint folder:
// the record must not make the download cost more than half as much again.
// Rows: the object stored in one piece or in 10 000 parts, each downloaded
// without and with a record. The object, the target and the emulator's data
// live in memory (/dev/shm, or $KUV_BENCH_DIR). "MB/s" is the whole call.
// Run by hand: ./resumable_download_bench [--benchmark_filter=...]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "storage/client/SdkFunctions.h"
#include "storage/client/YssClient.h"
#include "tools/emulator/Emulator.h"

namespace {

using namespace QuendalCloud::YSS;

constexpr std::uint64_t kPartSize = 102400;
constexpr std::uint64_t kPartCount = 10000;
constexpr std::uint64_t kObjectSize = kPartSize * kPartCount;
constexpr std::uint32_t kThreads = 4;
constexpr const char* kBucket = "bench-bucket";
constexpr const char* kKeyId = "bench-ak";
constexpr const char* kKeySecret = "bench-sk";
constexpr const char* kWholeKey = "stored-whole";
constexpr const char* kPartsKey = "stored-in-parts";

std::string gDir;
std::unique_ptr<YssEmulator::Emulator> gEmulator;

// Random-looking bytes, so that nothing on the way gets an easy ride.
std::string MakeContent()
{
    std::string content(kObjectSize, '\0');
    std::uint64_t state = 88172645463325252ull;
    for (char& byte : content) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state);
    }
    return content;
}

// One object stored whole, the same bytes uploaded in 10 000 parts under another key.
bool StoreObjects()
{
    std::string content = MakeContent();
    if (!gEmulator->PutObject(kBucket, kWholeKey, content)) {
        return false;
    }
    const std::string source = gDir + "/source.bin";
    {
        std::ofstream file(source, std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!file) {
            return false;
        }
    }
    content = std::string();
    YssClient client(gEmulator->Url(), kKeyId, kKeySecret, ClientOptions());
    const UploadObjectRequest upload(kBucket, kPartsKey, source, "", kPartSize, kThreads);
    const bool stored = client.ResumableUploadObject(upload).isSuccess();
    std::filesystem::remove(source);
    return stored;
}

// Args: stored in parts (0 or 1), with a checkpoint folder (0 or 1).
void BM_ResumableDownload(benchmark::State& state)
{
    const bool inParts = state.range(0) != 0;
    const bool withRecord = state.range(1) != 0;
    const std::string target = gDir + "/target.bin";
    const std::string checkpoints = gDir + "/checkpoints";
    std::filesystem::create_directories(checkpoints);
    YssClient client(gEmulator->Url(), kKeyId, kKeySecret, ClientOptions());
    const DownloadObjectRequest request(kBucket, inParts ? kPartsKey : kWholeKey, target,
                                        withRecord ? checkpoints : "", kPartSize, kThreads);
    std::uint64_t downloaded = 0;
    for (auto _ : state) {
        const GetObjectOutcome outcome = client.ResumableDownloadObject(request);
        if (!outcome.isSuccess()) {
            state.SkipWithError((outcome.error().Code() + " " + outcome.error().Message()).c_str());
            break;
        }
        downloaded += kObjectSize;
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(checkpoints, ignored);
    state.SetBytesProcessed(static_cast<std::int64_t>(downloaded));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(downloaded) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ResumableDownload)
    ->ArgNames({"in_parts", "record"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

bool Prepare()
{
    std::string pattern = BenchSupport::FastDirectory() + "/kuv-download-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    gDir = pattern;
    YssEmulator::EmulatorOptions options;
    options.dataDir = gDir + "/service";
    options.credentials.push_back({kKeyId, kKeySecret, ""});
    options.buckets.push_back(kBucket);
    gEmulator = std::make_unique<YssEmulator::Emulator>(options);
    return gEmulator->Start() && StoreObjects();
}

} // namespace

int main(int argc, char** argv)
{
    InitializeSdk();
    int status = 1;
    if (Prepare()) {
        std::printf("files and the emulator's data in %s\n", gDir.c_str());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        status = 0;
    } else {
        std::fprintf(stderr, "cannot prepare the benchmark folder, start the emulator or store the objects\n");
    }
    gEmulator.reset();
    ShutdownSdk();
    std::error_code ignored;
    if (!gDir.empty()) {
        std::filesystem::remove_all(gDir, ignored);
    }
    return status;
}
