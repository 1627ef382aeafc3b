// GuiManager::init (the base's init, 423 table rows with a new loader each
// from the areas' makers, the six widget loaders) against making the same 429
// loaders into a plain map. Each is taken down again untimed. The figure is
// the counter "init/map" of BM_GuiManagerInit_Ratio (goal: at most 2).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `init/map` (`BM_GuiManagerInit_Ratio`): baseline `BM_PlainMapOf429Loaders`: the same 429 loaders
//   made into a plain map; goal ≤ 2; last run 1.50 (was 2.35: see below).
// - `bench_panels`, `GuiManager::init` at 2.35× the plain map (goal 2×). For each of the 423 rows
//   the start-up made the class name as a string three times and walked ordered maps of long, alike
//   names three times (the maker by name, then the registry's check and its insert as two lookups),
//   where the baseline walks the makers and inserts once. With the check and insert one lookup and
//   the name made once it was still 2.2×; a profile of `BM_GuiManagerInit` (`perf record -g`) then
//   put 27 % of its time in `memcmp` and 19 % in `GuiManager::init` and
//   `ZovGuiManager::registCreator` themselves, nearly all of it the two ordered-map walks. The
//   makers are now a hash map (they are only ever looked up by name): 171 µs became 130 µs against
//   the baseline's 98 µs, 1.50×. The baseline is unchanged.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "GuiManager.h"
#include "PanelWidgets.h"
#include "ShellUiServices.h"
#include "engine/core/AutoreleasePool.h"

namespace {

using Loaders = std::map<std::string, TypeLoader*>;

void plainMap(const ui::PanelMakers& makers, Loaders& loaders) {
    for (const auto& entry : makers.all()) {
        loaders.emplace(entry.first, entry.second());
    }
    for (TypeLoader* widget : {static_cast<TypeLoader*>(new ComplexSprite::Loader()),
                               static_cast<TypeLoader*>(new ZovCheckBox::Loader()),
                               static_cast<TypeLoader*>(new ZovScrollView::Loader()),
                               static_cast<TypeLoader*>(new StarShow::Loader()),
                               static_cast<TypeLoader*>(new ZovTableView::Loader()),
                               static_cast<TypeLoader*>(new MScrollView::Loader())}) {
        loaders.emplace(widget->getClassTypename(), widget);
    }
    benchmark::DoNotOptimize(loaders.size());
}

void release(Loaders& loaders) {
    for (auto& entry : loaders) {
        entry.second->release();
    }
    loaders.clear();
}

void BM_PlainMapOf429Loaders(benchmark::State& state) {
    ui::PanelMakers makers;
    app::addAllPanelMakers(makers);
    for (auto _ : state) {
        Loaders loaders;
        plainMap(makers, loaders);
        release(loaders);
    }
}
BENCHMARK(BM_PlainMapOf429Loaders);

void BM_GuiManagerInit(benchmark::State& state) {
    GuiManager* registry = GuiManager::instance();
    app::addAllPanelMakers(registry->panelMakers());
    for (auto _ : state) {
        registry->init();
        benchmark::DoNotOptimize(registry->getCreatorCount());
        state.PauseTiming();
        registry->uninit();
        engine::AutoreleasePool::getCurrent()->clear();
        state.ResumeTiming();
    }
    GuiManager::destroy();
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_GuiManagerInit);

void BM_GuiManagerInit_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ui::PanelMakers makers;
    app::addAllPanelMakers(makers);
    GuiManager* registry = GuiManager::instance();
    app::addAllPanelMakers(registry->panelMakers());
    Clock::duration init{};
    Clock::duration map{};
    bool initFirst = false;
    for (auto _ : state) {
        initFirst = !initFirst;
        for (int pass = 0; pass < 2; ++pass) {
            if ((pass == 0) == initFirst) {
                const auto start = Clock::now();
                registry->init();
                benchmark::DoNotOptimize(registry->getCreatorCount());
                init += Clock::now() - start;
                registry->uninit();
                engine::AutoreleasePool::getCurrent()->clear();
            } else {
                Loaders loaders;
                const auto start = Clock::now();
                plainMap(makers, loaders);
                map += Clock::now() - start;
                release(loaders);
            }
        }
    }
    state.counters["init/map"] = static_cast<double>(init.count()) / static_cast<double>(map.count());
    GuiManager::destroy();
    engine::AutoreleasePool::getCurrent()->clear();
}
BENCHMARK(BM_GuiManagerInit_Ratio);

}  // namespace
