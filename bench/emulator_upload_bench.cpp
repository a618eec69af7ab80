// Upload throughput of the emulator itself: 256 MiB in 1 MiB signed part uploads
// over one kept-alive libcurl connection, so later client benchmarks on the same
// work can tell the emulator's share apart. Its data lives where the other upload
// benchmarks keep theirs (see BenchSupport.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "tools/emulator/Emulator.h"

namespace {

using BenchSupport::BodySource;
using BenchSupport::SignedCurl;

constexpr size_t kPartSize = 1 << 20;
constexpr int kParts = 256;
const char kKeyId[] = "bench-id";
const char kSecret[] = "bench-secret";
const char kBucket[] = "bench";

void BM_EmulatorUpload256MiB(benchmark::State &state)
{
    // mkdtemp replaces the XXXXXX in the string's own buffer, so dataDir then names the created
    // folder.
    std::string dataDir = BenchSupport::FastDirectory() + "/kuv-emulator-bench-XXXXXX";
    if (::mkdtemp(dataDir.data()) == nullptr) {
        state.SkipWithError("cannot create the data directory");
        return;
    }
    YssEmulator::EmulatorOptions options;
    options.dataDir = dataDir;
    options.credentials.push_back(YssEmulator::Credential{kKeyId, kSecret, ""});
    options.buckets.push_back(kBucket);
    YssEmulator::Emulator emulator(options);
    if (!emulator.Start()) {
        state.SkipWithError(emulator.LastError().c_str());
        return;
    }
    // One 1 MiB buffer of bytes i*131+7 (truncated to char), filled once and sent as every one of
    // the 256 parts.
    std::string part(kPartSize, '\0');
    for (size_t i = 0; i < part.size(); ++i) part[i] = static_cast<char>(i * 131 + 7);
    SignedCurl curl(emulator.Endpoint(), kKeyId, kSecret);
    const std::string object = std::string("/") + kBucket + "/big";

    // Each iteration starts a multipart upload and sends 256 parts; it is never completed, so only
    // the part uploads are measured.
    for (auto _ : state) {
        BodySource none;
        std::string uploadId = SignedCurl::XmlElement(curl.Exchange("POST", object + "?uploads", &none), "UploadId");
        if (uploadId.empty()) {
            state.SkipWithError("initiate failed");
            break;
        }
        for (int n = 1; n <= kParts; ++n) {
            BodySource body;
            body.data = part.data();
            body.size = part.size();
            if (curl.Exchange("PUT", object + "?partNumber=" + std::to_string(n) + "&uploadId=" + uploadId, &body)
                    .empty()) {
                state.SkipWithError("part upload failed");
                // This break leaves only the part loop; the abort below still runs, and the error
                // then ends the benchmark's loop.
                break;
            }
        }
        // Aborting the upload is kept out of the measured time; it discards the parts before the
        // next iteration starts.
        state.PauseTiming();
        curl.Exchange("DELETE", object + "?uploadId=" + uploadId, nullptr);
        state.ResumeTiming();
    }
    // Iterations × 256 × 1 MiB, so the report shows upload bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kParts * static_cast<int64_t>(kPartSize));
    // The emulator stops before its data folder is removed.
    emulator.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

BENCHMARK(BM_EmulatorUpload256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
