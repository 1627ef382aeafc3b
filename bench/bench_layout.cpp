// The layout reader's work per read. Attribute reading: the time per
// attribute on a node with 50,000 attributes against a node with 1,000, the
// counter "50k/1k per attribute" of BM_LayoutAttributes_Ratio (goal: at most
// 2, i.e. linear per node). The fan-out set (six small files, each including
// the next twelve times, 12^5 leaf reads unchecked) against a read of its leaf
// file, the counter "fan-out/leaf" of BM_LayoutFanOut_Ratio: the read budget
// (256 sub-files) must stop it after a bounded amount of work (goal: at most
// 600, some 256 reads of a file each about a leaf's size). The leaf is read
// sixteen times in a row for one read's time; before timing, the leaf must
// build its three nodes and the fan-out set be refused by that budget.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `fan-out/leaf` 90 in the README's run, from 153: neither side's work changed (no layout or
//   file code moved between that run and this tree's); the baseline took longer in some runs. The
//   same binary gave 146–154 in eight runs and 88–91 in four of twelve (always 141–151 with the
//   ratio run alone): the fan-out read 0.56 ms in both, the single leaf read just after it 3.7 µs
//   or 6.2 µs. In the slow runs `malloc_consolidate` ran from the leaf reader's `free` (perf, 0.4 %
//   of the samples, none in the fast runs): glibc merges the small freed blocks kept for reuse when
//   a `free` leaves a free block of 64 KiB or more, here the blocks the fan-out had just freed, and
//   whether the leaf's `free` did so hung on the heap the attribute benchmarks before it left. The
//   baseline is now sixteen leaf reads in a row and the counter set against one of them, so that
//   merge is one sixteenth of it, and the fan-out's refusal by its budget is checked: 174–186
//   (median 180 of five runs, Release, at load 1; 174–186 in ten more), met. The figure is higher
//   than 153 because a leaf read in a row is warm (3.1 µs against 3.7 µs just after a fan-out).
// - `50k/1k per attribute` (`BM_LayoutAttributes_Ratio`): baseline fifty reads of a node with 1,000
//   attributes, against one read of a node with 50,000; goal ≤ 2 (linear per node); last run 1.82.
// - `fan-out/leaf` (`BM_LayoutFanOut_Ratio`): baseline a read of the leaf file, against the fan-out
//   set (six files each including the next twelve times) that the read budget stops at 256
//   sub-files; goal ≤ 600; last run 153.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchRatio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Node.h"

namespace {

namespace fs = std::filesystem;

// Takes every property, so the figures are the reader's and not the log's.
class AcceptingLoader : public engine::NodeLoader {
  public:
    static AcceptingLoader* create() {
        auto* loader = new AcceptingLoader();
        loader->autorelease();
        return loader;
    }
    bool onHandleProp(engine::Node*, engine::Node*, const std::string&, const engine::PropValue&,
                      engine::LayoutReader*) override {
        return true;
    }
};

void quiet() {
    static bool done = [] {
        engine::EngineLog::setSink([](const std::string&) {});
        return true;
    }();
    (void)done;
}

std::string manyAttributes(int count) {
    std::string text = "<layout><node class=\"CCNode\"><node class=\"CCNode\" customClass=\"Many\"";
    for (int i = 0; i < count; ++i) {
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    return text + "/></node></layout>";
}

engine::NodeLoaderLibrary* acceptingLibrary() {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("Many", AcceptingLoader::create());
    library->retain();
    engine::AutoreleasePool::getCurrent()->clear();
    return library;
}

void readText(engine::NodeLoaderLibrary* library, const std::string& text) {
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    benchmark::DoNotOptimize(reader->readNodeGraphFromData(text.data(), text.size()));
    engine::AutoreleasePool::getCurrent()->clear();
}

void BM_LayoutAttributes(benchmark::State& state) {
    quiet();
    const int count = static_cast<int>(state.range(0));
    const std::string text = manyAttributes(count);
    engine::NodeLoaderLibrary* library = acceptingLibrary();
    for (auto _ : state) {
        readText(library, text);
    }
    state.SetItemsProcessed(state.iterations() * count);
    library->release();
}
BENCHMARK(BM_LayoutAttributes)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One read of the 50,000 against fifty of the 1,000: the same attributes.
void BM_LayoutAttributes_Ratio(benchmark::State& state) {
    quiet();
    const std::string large = manyAttributes(50000);
    const std::string small = manyAttributes(1000);
    engine::NodeLoaderLibrary* library = acceptingLibrary();
    ZovBench::timeRatio(
        state, "50k/1k per attribute", [&] { readText(library, large); },
        [&] {
            for (int i = 0; i < 50; ++i) {
                readText(library, small);
            }
        });
    library->release();
}
BENCHMARK(BM_LayoutAttributes_Ratio)->Unit(benchmark::kMillisecond);

struct FanFiles {
    std::string dir;
    FanFiles() {
        std::string tmpl = (fs::temp_directory_path() / "zov_bench_fan_XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        for (int k = 0; k < 5; ++k) {
            std::ofstream out(dir + "/fan" + std::to_string(k) + ".ccbi");
            out << "<layout><node class=\"CCNode\">";
            for (int i = 0; i < 12; ++i) {
                out << "<node class=\"CCBFile\" ccbFile=\"fan" << k + 1 << "\"/>";
            }
            out << "</node></layout>";
        }
        std::ofstream(dir + "/fan5.ccbi")
            << "<layout><node class=\"CCNode\"><node class=\"CCSprite\"/>"
               "<node class=\"CCSprite\"/><node class=\"CCNode\"/></node></layout>";
    }
    ~FanFiles() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The root the read built, or null; autoreleased, kept until the pool's next clear.
engine::Node* readFanFile(const char* name) {
    static FanFiles files;
    engine::LayoutReader* reader = engine::LayoutReader::create(nullptr);
    reader->setLayoutDirectory(files.dir);
    return reader->readNodeGraphFromFile(name);
}

void readFan(benchmark::State& state, const char* name) {
    quiet();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFanFile(name));
        engine::AutoreleasePool::getCurrent()->clear();
    }
}

void BM_LayoutLeafFile(benchmark::State& state) {
    readFan(state, "fan5");
}
BENCHMARK(BM_LayoutLeafFile)->Unit(benchmark::kMicrosecond);

void BM_LayoutFanOutStopsWithinBudget(benchmark::State& state) {
    readFan(state, "fan0");
}
BENCHMARK(BM_LayoutFanOutStopsWithinBudget)->Unit(benchmark::kMillisecond);

// Null when the leaf builds its three nodes and the fan-out set is refused
// by the budget of sub-files (its log line says so), as the figure assumes.
const char* checkFanOut() {
    bool stopped = false;
    engine::EngineLog::setSink([&stopped](const std::string& line) {
        stopped = stopped || line.find("read stopped: more than 256 sub-files") != std::string::npos;
    });
    const engine::Node* leaf = readFanFile("fan5");
    const bool leafBuilt = leaf != nullptr && leaf->getChildrenCount() == 3;
    const bool fanRefused = readFanFile("fan0") == nullptr;
    engine::AutoreleasePool::getCurrent()->clear();
    engine::EngineLog::setSink([](const std::string&) {});
    if (!leafBuilt) {
        return "the leaf file does not build its three nodes";
    }
    return fanRefused && stopped ? nullptr : "the fan-out set is not stopped by the budget of sub-files";
}

// The leaf is read sixteen times in a row and the counter set against one
// read: a single read just after the fan-out's pays, in some runs, the
// allocator's deferred merge of the blocks the fan-out freed (a `free` that
// leaves a large free block merges the small ones kept for reuse first), and
// that read then took 1.7 times as long, depending on the heap the earlier
// benchmarks left.
constexpr int kLeafReads = 16;

void BM_LayoutFanOut_Ratio(benchmark::State& state) {
    quiet();
    if (const char* fault = checkFanOut()) {
        state.SkipWithError(fault);
        return;
    }
    ZovBench::timeRatio(
        state, "fan-out/leaf",
        [] {
            benchmark::DoNotOptimize(readFanFile("fan0"));
            engine::AutoreleasePool::getCurrent()->clear();
        },
        [] {
            for (int i = 0; i < kLeafReads; ++i) {
                benchmark::DoNotOptimize(readFanFile("fan5"));
                engine::AutoreleasePool::getCurrent()->clear();
            }
        });
    state.counters["fan-out/leaf"].value *= kLeafReads;
}
BENCHMARK(BM_LayoutFanOut_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
