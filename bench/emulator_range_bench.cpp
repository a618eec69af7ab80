// Ranged GETs of 100 KiB from the emulator, of an object stored in 10 parts and of
// one stored in 10 000 (of 100 KiB each, about 1 GB): a range should cost the same
// whichever way its object is stored, and readers of one object should not wait
// for each other. Each range crosses a part boundary. The objects are uploaded once
// per run, where the other emulator benchmarks keep their data (see BenchSupport.h).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "bench/BenchSupport.h"
#include "tools/emulator/Emulator.h"

namespace {

using BenchSupport::BodySource;
using BenchSupport::SignedCurl;

constexpr size_t kPartSize = 100 * 1024;
constexpr size_t kRangeSize = 100 * 1024;
const char kKeyId[] = "bench-id";
const char kSecret[] = "bench-secret";
const char kBucket[] = "bench";

std::string ObjectPath(int parts) { return std::string("/") + kBucket + "/parts-" + std::to_string(parts); }

// The emulator and its two objects, made on first use and removed at exit.
class Stored {
public:
    static Stored &Get()
    {
        static Stored stored;
        return stored;
    }

    ~Stored()
    {
        if (mEmulator) mEmulator->Stop();
        std::error_code ignored;
        if (!mDataDir.empty()) std::filesystem::remove_all(mDataDir, ignored);
    }

    const std::string &Error() const { return mError; }
    std::string Endpoint() const { return mEmulator->Endpoint(); }

private:
    Stored()
    {
        mDataDir = BenchSupport::FastDirectory() + "/kuv-emulator-range-bench-XXXXXX";
        if (::mkdtemp(mDataDir.data()) == nullptr) {
            mDataDir.clear();
            mError = "cannot create the data directory";
            return;
        }
        YssEmulator::EmulatorOptions options;
        options.dataDir = mDataDir;
        options.credentials.push_back(YssEmulator::Credential{kKeyId, kSecret, ""});
        options.buckets.push_back(kBucket);
        mEmulator = std::make_unique<YssEmulator::Emulator>(options);
        if (!mEmulator->Start()) {
            mError = mEmulator->LastError();
            return;
        }
        if (!Upload(10) || !Upload(10000)) mError = "the upload of the objects failed";
    }

    bool Upload(int parts)
    {
        std::string part(kPartSize, '\0');
        for (size_t i = 0; i < part.size(); ++i) part[i] = static_cast<char>(i * 131 + 7);
        SignedCurl curl(mEmulator->Endpoint(), kKeyId, kSecret);
        const std::string object = ObjectPath(parts);
        BodySource none;
        const std::string uploadId =
            SignedCurl::XmlElement(curl.Exchange("POST", object + "?uploads", &none), "UploadId");
        if (uploadId.empty()) return false;
        std::string list = "<CompleteMultipartUpload>";
        for (int n = 1; n <= parts; ++n) {
            BodySource body;
            body.data = part.data();
            body.size = part.size();
            std::string etag;
            if (curl.Exchange("PUT", object + "?partNumber=" + std::to_string(n) + "&uploadId=" + uploadId, &body,
                              &etag)
                    .empty()) {
                return false;
            }
            list += "<Part><PartNumber>" + std::to_string(n) + "</PartNumber><ETag>" + etag + "</ETag></Part>";
        }
        list += "</CompleteMultipartUpload>";
        BodySource body;
        body.data = list.data();
        body.size = list.size();
        return !curl.Exchange("POST", object + "?uploadId=" + uploadId, &body).empty();
    }

    std::string mDataDir;
    std::unique_ptr<YssEmulator::Emulator> mEmulator;
    std::string mError;
};

// Argument: the parts the object is stored in. Threads read the same object at once.
void BM_EmulatorRangedGet100KiB(benchmark::State &state)
{
    static std::mutex setup;
    Stored *stored = nullptr;
    {
        std::lock_guard<std::mutex> lock(setup);
        stored = &Stored::Get();
    }
    if (!stored->Error().empty()) {
        state.SkipWithError(stored->Error().c_str());
        return;
    }
    const int parts = static_cast<int>(state.range(0));
    const std::string object = ObjectPath(parts);
    SignedCurl curl(stored->Endpoint(), kKeyId, kSecret);
    uint64_t part = static_cast<uint64_t>(state.thread_index()) * 101;
    for (auto _ : state) {
        // From the middle of one part into the next.
        part = (part + 7) % static_cast<uint64_t>(parts - 1);
        const uint64_t first = part * kPartSize + kPartSize / 2;
        const std::string range = std::to_string(first) + "-" + std::to_string(first + kRangeSize - 1);
        const std::string body = curl.Exchange("GET", object, nullptr, nullptr, range.c_str());
        if (body.size() != kRangeSize) {
            state.SkipWithError("ranged GET failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kRangeSize));
}

BENCHMARK(BM_EmulatorRangedGet100KiB)
    ->Arg(10)
    ->Arg(10000)
    ->Threads(1)
    ->Threads(4)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
