// Resumable upload of a file to the emulator, against plain libcurl doing the same.
// Rows: the curl baseline (one connection, 1 MiB parts read from the same file),
// the client with one thread (as the upload SDK runs it) and with four on that
// 1 GiB file, and 4 GiB with the library's own part size and thread count.
// The 1 GiB file and its emulator's data live in memory (/dev/shm, or
// $KUV_BENCH_DIR); the 4 GiB file and its emulator's data on disk ($TMPDIR or
// /tmp). Each emulator runs in a child process, so that the peak resident memory
// reported is the client's alone. "MB/s" is the whole call, start to success;
// "parts_MB/s" stops at the last part's last byte, before the completion.
// Run by hand: ./resumable_upload_bench [--benchmark_filter=...]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "storage/client/SdkFunctions.h"
#include "storage/client/YssClient.h"
#include "tools/emulator/Emulator.h"

namespace {

using namespace QuendalCloud::YSS;

constexpr std::uint64_t kGiB = 1ull << 30;
constexpr std::uint64_t kPartSize = 1ull << 20;
constexpr const char* kBucket = "bench-bucket";
constexpr const char* kKeyId = "bench-ak";
constexpr const char* kKeySecret = "bench-sk";

// A folder with the file to upload and an emulator keeping its data beside it.
struct Place
{
    std::string dir;
    std::string file;
    std::uint64_t fileSize = 0;
    bool written = false;
    int port = 0;
    pid_t emulator = -1;
    int keepAlive = -1;
};

Place gMemory;
Place gDisk;
using Clock = std::chrono::steady_clock;

// The emulator serves until the parent closes the pipe.
bool StartEmulatorProcess(Place& place)
{
    const std::string dataDir = place.dir + "/service";
    int toChild[2];
    int toParent[2];
    if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) {
        return false;
    }
    place.emulator = ::fork();
    if (place.emulator < 0) {
        return false;
    }
    if (place.emulator == 0) {
        // Only the parent may hold another emulator's pipe open, or that one never sees its end.
        for (const Place* other : {&gMemory, &gDisk}) {
            if (other->keepAlive >= 0) {
                ::close(other->keepAlive);
            }
        }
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
    place.keepAlive = toChild[1];
    const bool ok = ::read(toParent[0], &place.port, sizeof place.port) == static_cast<ssize_t>(sizeof place.port) &&
                    place.port > 0;
    ::close(toParent[0]);
    return ok;
}

// Random-looking bytes, so that nothing on the way gets an easy ride.
bool WriteTestFile(Place& place)
{
    if (place.written) {
        return true;
    }
    std::ofstream file(place.file, std::ios::binary | std::ios::trunc);
    std::string block(kPartSize, '\0');
    std::uint64_t state = 88172645463325252ull;
    for (std::uint64_t written = 0; written < place.fileSize && file; written += block.size()) {
        for (char& byte : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            byte = static_cast<char>(state);
        }
        file.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    place.written = static_cast<bool>(file);
    return place.written;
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

void ReportRates(benchmark::State& state, std::uint64_t uploaded, double partSeconds)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(uploaded));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(uploaded) / 1e6, benchmark::Counter::kIsRate);
    state.counters["parts_MB/s"] = partSeconds > 0 ? static_cast<double>(uploaded) / 1e6 / partSeconds : 0;
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}

// Plain libcurl on one kept-alive connection: initiate, 1 MiB parts read from the
// file, complete. What the client's one thread is measured against.
void BM_CurlBaseline(benchmark::State& state)
{
    if (!WriteTestFile(gMemory)) {
        state.SkipWithError("cannot write the test file");
        return;
    }
    const int fd = ::open(gMemory.file.c_str(), O_RDONLY | O_CLOEXEC);
    BenchSupport::SignedCurl curl("127.0.0.1:" + std::to_string(gMemory.port), kKeyId, kKeySecret);
    const std::string object = std::string("/") + kBucket + "/bench-curl";
    ResetPeakRss();
    std::uint64_t uploaded = 0;
    double partSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        BenchSupport::BodySource none;
        const std::string uploadId =
            BenchSupport::SignedCurl::XmlElement(curl.Exchange("POST", object + "?uploads", &none), "UploadId");
        std::string parts;
        bool ok = !uploadId.empty();
        for (std::uint64_t offset = 0; ok && offset < gMemory.fileSize; offset += kPartSize) {
            const std::string number = std::to_string(offset / kPartSize + 1);
            BenchSupport::BodySource body;
            body.fd = fd;
            body.offset = offset;
            body.size = std::min(kPartSize, gMemory.fileSize - offset);
            std::string etag;
            ok = !curl.Exchange("PUT", object + "?partNumber=" + number + "&uploadId=" + uploadId, &body, &etag).empty();
            parts += "<Part><PartNumber>" + number + "</PartNumber><ETag>" + etag + "</ETag></Part>";
        }
        const Clock::time_point lastByte = Clock::now();
        const std::string list = "<CompleteMultipartUpload>" + parts + "</CompleteMultipartUpload>";
        BenchSupport::BodySource listBody;
        listBody.data = list.data();
        listBody.size = list.size();
        if (!ok || curl.Exchange("POST", object + "?uploadId=" + uploadId, &listBody).empty()) {
            state.SkipWithError("the plain upload failed");
            break;
        }
        uploaded += gMemory.fileSize;
        partSeconds += std::chrono::duration<double>(lastByte - start).count();
        state.PauseTiming();
        curl.Exchange("DELETE", object, nullptr);
        state.ResumeTiming();
    }
    ::close(fd);
    ReportRates(state, uploaded, partSeconds);
}

void RunResumableUpload(benchmark::State& state, Place& place, UploadObjectRequest& request)
{
    ClientOptions options;
    YssClient client("http://127.0.0.1:" + std::to_string(place.port), kKeyId, kKeySecret, options);
    ResetPeakRss();
    std::uint64_t uploaded = 0;
    double partSeconds = 0;
    for (auto _ : state) {
        // The last part's last byte: what follows is the completion.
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
        uploaded += place.fileSize;
        partSeconds += std::chrono::duration<double>(lastByte - start).count();
        state.PauseTiming();
        client.DeleteObject(kBucket, request.Key());
        state.ResumeTiming();
    }
    ReportRates(state, uploaded, partSeconds);
}

void BM_ResumableUpload(benchmark::State& state)
{
    const auto threads = static_cast<std::uint32_t>(state.range(0));
    if (!WriteTestFile(gMemory)) {
        state.SkipWithError("cannot write the test file");
        return;
    }
    UploadObjectRequest request(kBucket, "bench-" + std::to_string(threads), gMemory.file, "", kPartSize, threads);
    RunResumableUpload(state, gMemory, request);
}

// The library's own part size, thread count and client options.
void BM_ResumableUpload4GiB(benchmark::State& state)
{
    if (!WriteTestFile(gDisk)) {
        state.SkipWithError("cannot write the test file");
        return;
    }
    UploadObjectRequest request(kBucket, "bench-4GiB", gDisk.file);
    RunResumableUpload(state, gDisk, request);
}

BENCHMARK(BM_CurlBaseline)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ResumableUpload)->Arg(1)->Arg(4)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ResumableUpload4GiB)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);


// A fresh folder under base for one place; false when it cannot be made.
bool PreparePlace(Place& place, const std::string& base, std::uint64_t fileSize)
{
    std::string pattern = base + "/kuv-upload-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    place.dir = pattern;
    place.file = place.dir + "/upload.bin";
    place.fileSize = fileSize;
    return StartEmulatorProcess(place);
}

void RemovePlace(Place& place)
{
    if (place.keepAlive >= 0) {
        ::close(place.keepAlive);
        ::waitpid(place.emulator, nullptr, 0);
    }
    std::error_code ignored;
    if (!place.dir.empty()) {
        std::filesystem::remove_all(place.dir, ignored);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Before any thread exists in this process.
    const bool ready = PreparePlace(gMemory, BenchSupport::FastDirectory(), kGiB) &&
                       PreparePlace(gDisk, BenchSupport::DiskDirectory(), 4 * kGiB);
    int status = 1;
    if (ready) {
        std::printf("1 GiB rows in %s, 4 GiB row in %s\n", gMemory.dir.c_str(), gDisk.dir.c_str());
        InitializeSdk();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        ShutdownSdk();
        status = 0;
    } else {
        std::fprintf(stderr, "cannot prepare the benchmark folders or start the emulators\n");
    }
    RemovePlace(gMemory);
    RemovePlace(gDisk);
    return status;
}
