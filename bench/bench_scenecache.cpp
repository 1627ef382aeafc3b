// The registry's per-frame step with 20 scenes in the scene cache (each still
// held elsewhere, so none leaves) and 200 open idle panels, against the same
// step of a registry with nothing in it. The cache walk and the open-panel
// sweep are what the full registry adds. The figure is the counter "ratio" of
// BM_GuiRunRatio, full over empty (goal: at most 1.5).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ratio` (`BM_GuiRunRatio`): baseline the registry's per-frame step with an empty registry,
//   against 20 cached scenes and 200 open idle panels; goal full/empty ≤ 1.5; last run 1.31.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "GuiManager.h"
#include "ZovScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace {

class IdlePanel : public CCBIPanel {
    ZOV_PANEL(IdlePanel, CCBIPanel)
};

struct Fixture {
    GuiManager* full = nullptr;
    GuiManager* empty = nullptr;
    std::vector<ZovScene*> held;
    Fixture() {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setFrameSize(640, 960);
        director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        full = GuiManager::instance();
        full->init();
        for (int i = 0; i < 200; ++i) {
            const std::string name = "IdlePanel" + std::to_string(i);
            full->registCreator(name, new IdlePanel::Loader(), "", "");
            full->createPanel(name);
        }
        for (int i = 0; i < 20; ++i) {
            const std::string name = "Scene" + std::to_string(i);
            full->switchToScene(name);
            ZovScene* scene = full->getSceen(name);
            scene->retain();
            held.push_back(scene);
            director->mainLoop(0.0f);
        }
        // A second registry, not the game's instance, with nothing in it.
        empty = new GuiManager();
        empty->init();
        engine::AutoreleasePool::getCurrent()->clear();
    }
};

Fixture& fixture() {
    static Fixture built;
    return built;
}

double timeRun(GuiManager* registry) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {
        registry->run();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GuiRunEmpty(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.empty->run();
    }
}
BENCHMARK(BM_GuiRunEmpty);

void BM_GuiRunFull(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.full->run();
    }
}
BENCHMARK(BM_GuiRunFull);

// Both in every iteration, alternating which goes first.
void BM_GuiRunRatio(benchmark::State& state) {
    Fixture& f = fixture();
    double full = 0.0;
    double empty = 0.0;
    bool fullFirst = true;
    for (auto _ : state) {
        if (fullFirst) {
            full += timeRun(f.full);
            empty += timeRun(f.empty);
        } else {
            empty += timeRun(f.empty);
            full += timeRun(f.full);
        }
        fullFirst = !fullFirst;
    }
    state.counters["ratio"] = empty > 0.0 ? full / empty : 0.0;
}
BENCHMARK(BM_GuiRunRatio);

}  // namespace
