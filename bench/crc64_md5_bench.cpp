#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "storage/foundation/Crc64.h"
#include "storage/foundation/Digest.h"

namespace {

using namespace QuendalCloud::YSS;

const std::size_t kBufferSize = 1 << 20;

std::string MakeBuffer()
{
    std::string buffer(kBufferSize, '\0');
    std::uint32_t state = 1;
    for (char& c : buffer) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return buffer;
}

void BM_ComputeCrc64(benchmark::State& state)
{
    const std::string buffer = MakeBuffer();
    std::uint64_t crc = 0;
    for (auto _ : state) {
        crc = ComputeCrc64(crc, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBufferSize);
}
BENCHMARK(BM_ComputeCrc64);

void BM_CombineCrc64(benchmark::State& state)
{
    std::uint64_t crc = 0x0123456789ABCDEFULL;
    for (auto _ : state) {
        crc = CombineCrc64(crc, 0xFEDCBA9876543210ULL, kBufferSize);
        benchmark::DoNotOptimize(crc);
    }
}
BENCHMARK(BM_CombineCrc64);

void BM_ComputeMd5Hex(benchmark::State& state)
{
    const std::string buffer = MakeBuffer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeMd5Hex(buffer));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBufferSize);
}
BENCHMARK(BM_ComputeMd5Hex);

} // namespace

BENCHMARK_MAIN();
