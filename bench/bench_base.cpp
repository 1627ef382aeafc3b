// CRC-32 of 1 MiB: our helper against zlib's crc32 in the same run. The ratio
// of their throughputs is the figure that matters: the counter "ours/zlib
// speed" of BM_Crc32_Ratio (goal: at least 0.9).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ours/zlib speed` (`BM_Crc32_Ratio`): baseline zlib's `crc32` of the same 1 MiB; goal ≥ 0.9;
//   last run 1.01.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "BenchRatio.h"
#include "SystemUtil.h"

namespace {

const std::vector<unsigned char>& data() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> v(1 << 20);
        std::mt19937 rng(1);
        for (auto& b : v) b = static_cast<unsigned char>(rng());
        return v;
    }();
    return bytes;
}

void BM_Crc32_Zlib(benchmark::State& state) {
    const auto& d = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(0L, d.data(), static_cast<uInt>(d.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

void BM_Crc32_SystemUtil(benchmark::State& state) {
    const auto& d = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zov::SystemUtil::GeneratorCRC32(d.data(), d.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

// Speed is the inverse of time: zlib's time over ours.
void BM_Crc32_Ratio(benchmark::State& state) {
    const auto& d = data();
    ZovBench::timeRatio(
        state, "ours/zlib speed",
        [&d] { benchmark::DoNotOptimize(crc32(0L, d.data(), static_cast<uInt>(d.size()))); },
        [&d] { benchmark::DoNotOptimize(Zov::SystemUtil::GeneratorCRC32(d.data(), d.size())); });
}

}  // namespace

BENCHMARK(BM_Crc32_Zlib);
BENCHMARK(BM_Crc32_SystemUtil);
BENCHMARK(BM_Crc32_Ratio);
