// Fifty hero headers built the way list cells build them
// (GuiManager::createPanelOnly from "HeroHeader": the registry offers the
// class's loader, reads the layout, binds the 30 members and runs onCreate,
// which builds the two bars) against fifty bare layout reads of the same file
// on a library that already knows the class, in the same run. Each iteration
// runs both batches, alternating which goes first; the figure is the counter
// "panel/read" of BM_HeroHeaders_Ratio (goal: at most 1.3).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `panel/read` (`BM_HeroHeaders_Ratio`): baseline 50 bare layout reads of "HeroHeader" on a
//   library that knows the class, against 50 headers built with `GuiManager::createPanelOnly`
//   (members bound, bars built); goal ≤ 1.3; last run 1.03.
#include <benchmark/benchmark.h>

#include <chrono>

#include "GuiManager.h"
#include "HeroHeader.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeaders = 50;

long buildHeaders() {
    long built = 0;
    for (int i = 0; i < kHeaders; ++i) {
        built += GuiManager::createPanelOnly<HeroHeader>() != nullptr ? 1 : 0;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    return built;
}

long readLayouts(engine::NodeLoaderLibrary* library) {
    long read = 0;
    for (int i = 0; i < kHeaders; ++i) {
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        reader->setResourceRoot("images/");
        reader->setLayoutDirectory("layout/");
        read += reader->readNodeGraphFromFile("HeroHeader") != nullptr ? 1 : 0;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    return read;
}

void BM_HeroHeaders_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(HeroHeader::msClassTypeName, new HeroHeader::Loader(), "HeroHeader", "");
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->retain();
    library->registerNodeLoader(HeroHeader::msClassTypeName, HeroHeader::Loader::loader());
    if (buildHeaders() != kHeaders || readLayouts(library) != kHeaders) {
        state.SkipWithError("the fixture layout \"HeroHeader\" does not build");
        library->release();
        return;
    }

    Clock::duration panels{}, reads{};
    bool panelsFirst = false;
    for (auto _ : state) {
        panelsFirst = !panelsFirst;
        for (int side = 0; side < 2; ++side) {
            const bool panel = (side == 0) == panelsFirst;
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(panel ? buildHeaders() : readLayouts(library));
            (panel ? panels : reads) += Clock::now() - t0;
        }
    }
    state.counters["panel/read"] = static_cast<double>(panels.count()) / static_cast<double>(reads.count());
    library->release();
    GuiManager::destroy();
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_HeroHeaders_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
