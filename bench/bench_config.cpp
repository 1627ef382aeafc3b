// Loading a filters file (parse, load, free) must stay linear in its number of
// entries. Baseline: the same load of a 10,000-entry file, run in the same
// iteration as the 100,000-entry one (alternating which goes first); the
// figure is the processor time per entry at 100k over that at 10k (goal: at
// most 1.5), for each shape a filters file may take. The plain BM_LoadFilters
// sizes show each on its own (wall time, so a busy machine shows in them).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `100k/10k per entry` (`BM_LoadFilters_PerEntryRatio/shape:N`): baseline the processor time per
//   entry of a 10,000-entry filters file of the same shape (attributes, lines, child words, Chinese
//   words, IllegalText only); goal ≤ 1.5; last run 1.13 to 1.26.
#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

#include "Config.h"

namespace {

enum Shape {
    kAttributes,   // <Text word="w1"/>, all on one line
    kLines,        // one indented entry per line: a text node between entries
    kChildren,     // <Text><word>w1</word></Text>
    kChinese,      // words of multi-byte UTF-8 text, under an XML declaration
    kIllegalOnly,  // no Text at all: the last-giver walk crosses the whole file
};

std::string filtersXml(int entries, Shape shape = kAttributes) {
    std::string xml =
        shape == kChinese ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filters>" : "<filters>";
    for (int i = 0; i < entries; ++i) {
        const char* name = (i % 2 && shape != kIllegalOnly) ? "Text" : "IllegalText";
        const std::string word = (shape == kChinese ? "\xE8\xAF\x8D\xE8\xAF\xAD" : "w") + std::to_string(i);
        if (shape == kLines) {
            xml += "\n    ";
        }
        if (shape == kChildren) {
            xml += std::string("<") + name + "><word>" + word + "</word></" + name + ">";
        } else {
            xml += std::string("<") + name + " word=\"" + word + "\"/>";
        }
    }
    return xml + (shape == kLines ? "\n</filters>\n" : "</filters>");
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

// The thread's own processor time: on a shared machine, time spent descheduled
// would otherwise land on whichever side happened to be running.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_LoadFilters_PerEntryRatio(benchmark::State& state) {
    constexpr int kSmall = 10000;
    constexpr int kLarge = 100000;
    const Shape shape = static_cast<Shape>(state.range(0));
    const std::string small = filtersXml(kSmall, shape);
    const std::string large = filtersXml(kLarge, shape);
    double smallTime = 0;
    double largeTime = 0;
    bool largeFirst = false;
    for (auto _ : state) {
        largeFirst = !largeFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isLarge = (side == 0) == largeFirst;
            const double t0 = threadSeconds();
            if (isLarge) {
                loadOnce(large);
            } else {
                // Ten small loads: the same number of entries as one large load.
                for (int i = 0; i < kLarge / kSmall; ++i) {
                    loadOnce(small);
                }
            }
            (isLarge ? largeTime : smallTime) += threadSeconds() - t0;
        }
    }
    state.counters["100k/10k per entry"] = largeTime / smallTime;
}
BENCHMARK(BM_LoadFilters_PerEntryRatio)
    ->ArgName("shape")
    ->DenseRange(kAttributes, kIllegalOnly)
    ->Unit(benchmark::kMillisecond);

}  // namespace
