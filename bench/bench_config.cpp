// Loading a filters file must stay linear in its number of entries: the
// 10,000-entry file should cost about ten times the 1,000-entry one.
#include <benchmark/benchmark.h>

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

void BM_LoadFilters(benchmark::State& state) {
    const std::string xml = filtersXml(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        config::Doc doc;
        config::filters_t filters;
        filters.load(doc, config::parse_document(doc, xml.data(), xml.size()));
        benchmark::DoNotOptimize(filters.Text.word.str().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadFilters)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
