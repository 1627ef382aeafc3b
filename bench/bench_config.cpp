// Loading a filters file (parse, load, free) must stay linear in its number of
// entries. Baseline: the same load of a 10,000-entry file, run in the same
// iteration as the 100,000-entry one (alternating which goes first); the
// figure is the processor time per entry at 100k over that at 10k (goal: at
// most 1.5), for each shape a filters file may take, read as the median of
// five repetitions. The plain BM_LoadFilters sizes show each on its own (wall
// time, so a busy machine shows in them).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `100k/10k per entry` (`BM_LoadFilters_PerEntryRatio/shape:N`): baseline the processor time per
//   entry of a 10,000-entry filters file of the same shape (attributes, lines, child words, Chinese
//   words, IllegalText only); goal ≤ 1.5; 1.13 to 1.26 once, then 1.14 to 1.59 over four runs.
// - Medians of five repetitions, shapes 0 to 4, at load 14 to 15: 1.39, 1.42, 1.17, 1.15, 1.18,
//   and 1.36, 1.36, 1.24, 1.47, 1.46 in a second run. Where the extra per entry went: the reader's
//   instructions are linear (callgrind, one load: 3,516 instructions an entry at 10,000, 3,514 at
//   100,000, libxml2's parse and free included; its dictionary's growth is among them), but each
//   100,000-entry load took some 2,900 page faults (perf stat) and a 10,000-entry one none: glibc
//   gave the freed document's top of heap back to the kernel after every large load, past its trim
//   threshold, and kept the small ones' (under it). With both sides keeping what they free
//   (`keepFreedMemory`, the large load made once before timing) the medians over three runs are
//   0.86 to 0.87, 0.87 to 0.89, 0.89 to 0.90, 0.91 to 0.92 and 0.93 to 0.96 at load 15 (under 1:
//   ten small loads pay ten parser set-ups); with both sides' freed memory given back after each
//   load (not timed), 1.05 to 1.11. Three more runs at load 7 to 11: 0.87 to 0.89, 0.86 to 0.89,
//   0.89 to 0.90, 0.92 to 0.93, 0.95 to 0.96.
#include <benchmark/benchmark.h>
#include <malloc.h>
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

// glibc gives the top of its heap back to the kernel once more than its trim
// threshold (a few MB, moved by the sizes freed) is free there. A 100,000-entry
// document is past it and a 10,000-entry one is not, so each large load
// faulted its pages in anew while the small ones reused theirs, and the ratio
// timed the page faults instead of the reader. Both sides keep what they free,
// and no buffer of theirs gets a mapping of its own (the game loads the file
// once, on whatever heap it has).
void keepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

void loadOnce(const std::string& xml) {
    config::Doc doc;
    config::filters_t filters;
    filters.load(doc, config::parse_document(doc, xml.data(), xml.size()));
    benchmark::DoNotOptimize(filters.Text.word.str().data());
}

void BM_LoadFilters(benchmark::State& state) {
    keepFreedMemory();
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
    keepFreedMemory();
    loadOnce(large);  // the heap grown to the large load's size before timing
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
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace
