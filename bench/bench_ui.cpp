// Building a panel through the registry against a bare layout read of the same
// file. The registry offers the class's loader to the reader, reads, withdraws
// the loader, names the panel and fills it; the baseline is the layout
// reader alone on a library that already knows the class. The figure is the
// counter "registry/reader" of BM_RegistryCreatePanel_Ratio (goal: at most 1.2).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `registry/reader` (`BM_RegistryCreatePanel_Ratio`): baseline the layout reader alone on a
//   library that knows the class, against building the panel through the registry; goal ≤ 1.2; last
//   run 0.99.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchRatio.h"
#include "CCBIPanel.h"
#include "GuiManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace fs = std::filesystem;

namespace {

class BenchPanel : public CCBIPanel {
    ZOV_PANEL(BenchPanel, CCBIPanel)

  public:
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name,
                                   engine::Node* node) override {
        if (target == this && name.compare(0, 4, "cell") == 0) {
            ++_bound;
            return true;
        }
        return false;
    }
    void onCreate() override { _filled = true; }
    int _bound = 0;
    bool _filled = false;
};

// A panel of the usual size: a root, a title, a shade and 24 cells with a
// label each, and two timelines.
std::string layoutText() {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <sequence name="in" duration="0.3"><callback time="0" selector="alleventlock" target="root"/>
    <callback time="0.3" selector="alleventunlock" target="root"/></sequence>
  <sequence name="out" duration="0.2"/>
  <node class="CCLayer" customClass="BenchPanel" contentSize="600,800">
    <node class="CCLayerColor" color="0,0,0" opacity="120" contentSize="600,800"/>
    <node class="CCLabelTTF" string="标题" fontSize="24" position="300,760"/>
)";
    for (int i = 0; i < 24; ++i) {
        const std::string at = std::to_string(20 + (i % 4) * 140) + "," + std::to_string(40 + (i / 4) * 110);
        text += "    <node class=\"CCNode\" memberName=\"cell" + std::to_string(i) + "\" position=\"" + at +
                "\" contentSize=\"130,100\">\n      <node class=\"CCLabelTTF\" string=\"第" +
                std::to_string(i) + "格\" fontSize=\"18\"/>\n    </node>\n";
    }
    return text + "  </node>\n</layout>\n";
}

struct Fixture {
    std::string root;
    Fixture() {
        std::string name = (fs::temp_directory_path() / "zov-bench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        root = name + "/";
        fs::create_directories(root + "layout");
        std::ofstream(root + "layout/benchpanel.ccbi") << layoutText();
        engine::Director::getInstance();
        engine::FileUtils::getInstance()->addSearchPath(root);
        GuiManager* registry = GuiManager::instance();
        registry->init();
        registry->registCreator("BenchPanel", new BenchPanel::Loader(), "benchpanel", "");
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const Fixture& fixture() {
    static Fixture built;
    return built;
}

engine::NodeLoaderLibrary* readerLibrary() {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->retain();
    library->registerNodeLoader("BenchPanel", BenchPanel::Loader::loader());
    return library;
}

void readLayout(engine::NodeLoaderLibrary* library) {
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    reader->setResourceRoot("images/");
    reader->setLayoutDirectory("layout/");
    engine::Node* node = reader->readNodeGraphFromFile("benchpanel");
    benchmark::DoNotOptimize(node);
    engine::AutoreleasePool::getCurrent()->clear();
}

void createThroughRegistry(GuiManager* registry) {
    Panel* panel = registry->createPanel("BenchPanel");
    benchmark::DoNotOptimize(panel);
    registry->releasePanel("BenchPanel");
    engine::AutoreleasePool::getCurrent()->clear();
}

void BM_LayoutReaderRead(benchmark::State& state) {
    fixture();
    engine::NodeLoaderLibrary* library = readerLibrary();
    for (auto _ : state) {
        readLayout(library);
    }
    library->release();
}
BENCHMARK(BM_LayoutReaderRead);

void BM_RegistryCreatePanel(benchmark::State& state) {
    fixture();
    GuiManager* registry = GuiManager::instance();
    for (auto _ : state) {
        createThroughRegistry(registry);
    }
}
BENCHMARK(BM_RegistryCreatePanel);

void BM_RegistryCreatePanel_Ratio(benchmark::State& state) {
    fixture();
    GuiManager* registry = GuiManager::instance();
    engine::NodeLoaderLibrary* library = readerLibrary();
    ZovBench::timeRatio(
        state, "registry/reader", [registry] { createThroughRegistry(registry); },
        [library] { readLayout(library); });
    library->release();
}
BENCHMARK(BM_RegistryCreatePanel_Ratio);

}  // namespace
