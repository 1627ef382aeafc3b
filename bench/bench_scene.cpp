// The base scene's touch-began routing against the engine's plain
// touched-child lookup on the same tree. The scene first asks the registry for
// the wait overlay, the quit dialog and the two dialogs that take touches over
// every panel, then the guide mask, then ends a held touch and looks the
// touched child up; the baseline is that last lookup alone. Each routed touch
// is cancelled so the next one starts with nothing held. The figure is
// BM_SceneTouchBegan over BM_PlainTouchedChild (goal: at most 1.5).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `scene/plain` (`BM_SceneTouchBegan_Ratio`): baseline the engine's plain touched-child lookup on
//   the same tree, against the base scene's touch-began routing (the registry's overlays and dialogs
//   asked first, the touch then cancelled); goal ≤ 1.5; last run 1.10.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "GuiManager.h"
#include "ZovScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"

namespace {

struct Fixture {
    ZovScene* scene = nullptr;
    engine::Touch* touch = nullptr;
    Fixture() {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setFrameSize(640, 960);
        director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        GuiManager::instance()->init();
        scene = ZovScene::create("BenchScene");
        scene->retain();
        // 100 children in a 10 x 10 grid of 60-point cells.
        for (int i = 0; i < 100; ++i) {
            engine::Node* child = engine::Node::create();
            child->setContentSize(engine::Size(60, 60));
            child->setPosition(engine::Vec2(10 + (i % 10) * 62, 10 + (i / 10) * 62));
            scene->addChild(child, i);
        }
        director->runWithScene(scene);
        director->mainLoop(0.0f);
        // A point inside one child halfway down the list.
        touch = engine::Touch::create(0, engine::Vec2(10 + 5 * 62 + 30, 10 + 5 * 62 + 30));
        touch->retain();
        engine::AutoreleasePool::getCurrent()->clear();
    }
};

Fixture& fixture() {
    static Fixture built;
    return built;
}

void BM_PlainTouchedChild(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.scene->getTouchedChild(f.touch));
    }
}
BENCHMARK(BM_PlainTouchedChild);

void BM_SceneTouchBegan(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.scene->ccTouchBegan(f.touch));
        f.scene->ccTouchCancelled(f.touch);
    }
}
BENCHMARK(BM_SceneTouchBegan);

// A batch of touches each way, so the clock's own cost stays small.
void BM_SceneTouchBegan_Ratio(benchmark::State& state) {
    Fixture& f = fixture();
    constexpr int kTouches = 256;
    ZovBench::timeRatio(
        state, "scene/plain",
        [&f] {
            for (int i = 0; i < kTouches; ++i) {
                benchmark::DoNotOptimize(f.scene->ccTouchBegan(f.touch));
                f.scene->ccTouchCancelled(f.touch);
            }
        },
        [&f] {
            for (int i = 0; i < kTouches; ++i) {
                benchmark::DoNotOptimize(f.scene->getTouchedChild(f.touch));
            }
        });
}
BENCHMARK(BM_SceneTouchBegan_Ratio);

}  // namespace
