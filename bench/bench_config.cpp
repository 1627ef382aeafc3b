// Loading a filters file (parse, load, free) must stay linear in its number of
// entries. Baseline: the same load of a 10,000-entry file, run in the same
// iteration as the 100,000-entry one (alternating which goes first); the
// figure is the time per entry at 100k over the time per entry at 10k (goal:
// at most 1.5). The plain BM_LoadFilters sizes show each on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Config.h"

namespace {

std::string filtersXml(int entries) {
    std::string xml = "<filters>";
    for (int i = 0; i < entries; ++i) {
        xml += (i % 2 ? "<Text word=\"w" : "<IllegalText word=\"w") + std::to_string(i) + "\"/>";
    }
    return xml + "</filters>";
}

void loadOnce(const std::string& xml) {
    config::Doc doc;
    config::filters_t filters;
    filters.load(doc, config::parse_document(doc, xml.data(), xml.size()));
    benchmark::DoNotOptimize(filters.Text.word.str().data());
}

void BM_LoadFilters(benchmark::State& state) {
    const std::string xml = filtersXml(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        loadOnce(xml);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadFilters)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

using Clock = std::chrono::steady_clock;

void BM_LoadFilters_PerEntryRatio(benchmark::State& state) {
    constexpr int kSmall = 10000;
    constexpr int kLarge = 100000;
    const std::string small = filtersXml(kSmall);
    const std::string large = filtersXml(kLarge);
    Clock::duration smallTime{}, largeTime{};
    bool largeFirst = false;
    for (auto _ : state) {
        largeFirst = !largeFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isLarge = (side == 0) == largeFirst;
            const auto t0 = Clock::now();
            if (isLarge) {
                loadOnce(large);
            } else {
                // Ten small loads: the same number of entries as one large load.
                for (int i = 0; i < kLarge / kSmall; ++i) {
                    loadOnce(small);
                }
            }
            (isLarge ? largeTime : smallTime) += Clock::now() - t0;
        }
    }
    state.counters["100k/10k per entry"] =
        static_cast<double>(largeTime.count()) / static_cast<double>(smallTime.count());
}
BENCHMARK(BM_LoadFilters_PerEntryRatio)->Unit(benchmark::kMillisecond);

}  // namespace
