// The layout reader's work per read. Attribute reading: attributes read per
// second on a node with 1,000 and with 50,000 attributes (goal: the two rates
// within 2x of each other, i.e. linear per node). The fan-out set (six small
// files, each including the next twelve times) against a read of its leaf
// file: the read budget must stop it after a bounded amount of work.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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

void BM_LayoutAttributes(benchmark::State& state) {
    quiet();
    const int count = static_cast<int>(state.range(0));
    const std::string text = manyAttributes(count);
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("Many", AcceptingLoader::create());
    library->retain();
    engine::AutoreleasePool::getCurrent()->clear();
    for (auto _ : state) {
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        benchmark::DoNotOptimize(reader->readNodeGraphFromData(text.data(), text.size()));
        engine::AutoreleasePool::getCurrent()->clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
    library->release();
}
BENCHMARK(BM_LayoutAttributes)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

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

void readFan(benchmark::State& state, const char* name) {
    quiet();
    static FanFiles files;
    for (auto _ : state) {
        engine::LayoutReader* reader = engine::LayoutReader::create(nullptr);
        reader->setLayoutDirectory(files.dir);
        benchmark::DoNotOptimize(reader->readNodeGraphFromFile(name));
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

}  // namespace
