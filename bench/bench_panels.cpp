// GuiManager::init (the base's init, 423 table rows with a new loader each
// from the areas' makers, the six widget loaders) against making the same 429
// loaders into a plain map. Goal: at most 2x the baseline.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "GuiManager.h"
#include "PanelWidgets.h"
#include "ShellUiServices.h"
#include "engine/core/AutoreleasePool.h"

namespace {

void BM_PlainMapOf429Loaders(benchmark::State& state) {
    ui::PanelMakers makers;
    app::addAllPanelMakers(makers);
    for (auto _ : state) {
        std::map<std::string, TypeLoader*> loaders;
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
        for (auto& entry : loaders) {
            entry.second->release();
        }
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

}  // namespace
