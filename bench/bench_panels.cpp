// GuiManager::init (the base's init, 423 table rows with a new loader each
// from the areas' makers, the six widget loaders) against making the same 429
// loaders into a plain map. Each is taken down again untimed. The figure is
// the counter "init/map" of BM_GuiManagerInit_Ratio (goal: at most 2).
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
