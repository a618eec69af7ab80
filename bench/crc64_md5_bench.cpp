/*
 * Measures, with Google Benchmark, the throughput of two CRC-64 routines and of an MD5 hex digest
 * over one 1 MiB pseudo-random buffer, and the cost of CombineCrc64 for three second-piece
 * lengths. BM_ComputeCrc64 is registered twice through BENCHMARK_CAPTURE, once per function
 * pointer, so both routines run on identical input. Each CRC iteration feeds the previous result
 * back in, and DoNotOptimize keeps every result alive, so no call can be dropped by the compiler.
 */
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
        // A linear congruential step from the fixed seed 1, so the buffer is the same on every
        // run; only the top byte of each state is kept, since the low bits of such a generator
        // repeat after short periods.
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return buffer;
}

using Crc64Function = std::uint64_t (*)(std::uint64_t, const void*, std::size_t);

// "fast" is what every transfer runs; "table" the portable method, for comparison.
void BM_ComputeCrc64(benchmark::State& state, Crc64Function compute)
{
    const std::string buffer = MakeBuffer();
    std::uint64_t crc = 0;
    for (auto _ : state) {
        crc = compute(crc, buffer.data(), buffer.size());
        benchmark::DoNotOptimize(crc);
    }
    // Iterations times 1 MiB, so the report shows bytes per second rather than only time per call.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBufferSize);
}
BENCHMARK_CAPTURE(BM_ComputeCrc64, fast, ComputeCrc64);
BENCHMARK_CAPTURE(BM_ComputeCrc64, table, ComputeCrc64BySlicing);

// Second-piece lengths: one part, a large odd size, and the worst case (every bit set).
const std::uint64_t kCombineLengths[] = {kBufferSize, (5ULL << 30) + 12345, ~0ULL};

void BM_CombineCrc64(benchmark::State& state)
{
    // DenseRange(0, 2) passes 0, 1 and 2, one index into kCombineLengths per registered run.
    const std::uint64_t length = kCombineLengths[state.range(0)];
    std::uint64_t crc = 0x0123456789ABCDEFULL;
    for (auto _ : state) {
        crc = CombineCrc64(crc, 0xFEDCBA9876543210ULL, length);
        benchmark::DoNotOptimize(crc);
    }
    state.SetLabel("length " + std::to_string(length));
}
BENCHMARK(BM_CombineCrc64)->DenseRange(0, 2);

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
