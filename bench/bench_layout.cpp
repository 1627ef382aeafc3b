// The layout reader's work per read. Attribute reading: the time per
// attribute on a node with 50,000 attributes against a node with 1,000, the
// counter "50k/1k per attribute" of BM_LayoutAttributes_Ratio (goal: at most
// 2, i.e. linear per node). The fan-out set (six small files, each including
// the next twelve times, 12^5 leaf reads unchecked) against a read of its leaf
// file, the counter "fan-out/leaf" of BM_LayoutFanOut_Ratio: the read budget
// (256 sub-files) must stop it after a bounded amount of work (goal: at most
// 600, some 256 reads of a file each about a leaf's size).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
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

void readFanFile(const char* name) {
    static FanFiles files;
    engine::LayoutReader* reader = engine::LayoutReader::create(nullptr);
    reader->setLayoutDirectory(files.dir);
    benchmark::DoNotOptimize(reader->readNodeGraphFromFile(name));
    engine::AutoreleasePool::getCurrent()->clear();
}

void readFan(benchmark::State& state, const char* name) {
    quiet();
    for (auto _ : state) {
        readFanFile(name);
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

void BM_LayoutFanOut_Ratio(benchmark::State& state) {
    quiet();
    ZovBench::timeRatio(
        state, "fan-out/leaf", [] { readFanFile("fan0"); }, [] { readFanFile("fan5"); });
}
BENCHMARK(BM_LayoutFanOut_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
