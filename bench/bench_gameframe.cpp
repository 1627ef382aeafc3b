// A frame of the running game against a bare engine frame, in the same run.
// The bare frame: the engine's frame with an empty scene and nothing
// scheduled, timed before anything of the game exists. The running frame: the
// main screen "GameMainUi" on the running scene (the registry's real panel over
// the sample set's layout), the sound system started on the sample banks, and
// the per-frame driver (UpdateNode: the connection's step, the registry's
// per-frame step, the sound update, the timers) with the game flagged running.
// The figure is the counter "ratio" of BM_GameFrame_Running, running over bare
// (goal: at most 2).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Config.h"
#include "EngineResources.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "ResourceManager.h"
#include "SessionServices.h"
#include "ShellUiServices.h"
#include "SoundSystem.h"
#include "UpdateNode.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "gameconfig.h"

namespace {

constexpr double kInterval = 1.0 / 30.0;
constexpr int kBatch = 256;

double batchSeconds() {
    engine::Director* director = engine::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) {
        director->advance(kInterval);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kBatch;
}

// The median of a few batches: one slow batch does not move it.
double medianFrameSeconds(int batches) {
    std::vector<double> times;
    for (int i = 0; i < batches; ++i) {
        times.push_back(batchSeconds());
    }
    std::nth_element(times.begin(), times.begin() + batches / 2, times.end());
    return times[static_cast<size_t>(batches / 2)];
}

config::Node readConfig(config::Doc& doc, const char* name) {
    if (std::string(name) == "zov.xml") {
        return nullptr;
    }
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(std::string("datas/config/") + name, &text) ||
        text.empty()) {
        return nullptr;
    }
    return config::parse_document(doc, text.data(), text.size());
}

struct Game {
    double bareSeconds = 0;
    UpdateNode* node = nullptr;
    bool ok = false;

    Game() {
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setFrameSize(640, 960);
        director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(kInterval);
        director->runWithScene(engine::Scene::create());
        director->advance(kInterval);
        // Warmed up first (caches, branch history, clock speed), as the
        // running frame is by the benchmark's own warm-up.
        const auto warm = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < warm) {
            batchSeconds();
        }
        bareSeconds = medianFrameSeconds(101);

        char writable[] = "/tmp/zov_bench_gameframe.XXXXXX";
        if (mkdtemp(writable) == nullptr) {
            return;
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourcePath(ZOV_SAMPLE_ROOT);
        files->setWritablePath(std::string(writable) + "/");
        if (!EngineResources::install()) {
            return;
        }
        config::init(&readConfig);
        // As the launch sets the game up: the registry with the game's panels,
        // the sound system, the animation nodes and the session's listeners.
        app::installPanelRegistry();
        getSoundSystem()->Initial();
        app::installAnimateNodes();
        app::installSessionListeners();
        GuiManager* registry = GuiManager::instance();
        registry->switchToScene("GameMainUi");
        UpdateNode::setFrameSleepUs(0);
        node = UpdateNode::create();
        GameState::set(GameState::Run);
        gameconfig::instance()->setIsGameRun(true);
        director->advance(kInterval);
        engine::AutoreleasePool::getCurrent()->clear();
        ok = registry->getCurSceneName() == "GameMainUi" && registry->getCurScenePanel() != nullptr;
    }
};

Game& game() {
    static Game built;
    return built;
}

void BM_GameFrame_Bare(benchmark::State& state) {
    Game& g = game();
    double kept = 0;
    for (auto _ : state) {
        kept = g.bareSeconds;
    }
    state.counters["us per frame"] = kept * 1e6;
}
BENCHMARK(BM_GameFrame_Bare)->Iterations(1);

void BM_GameFrame_Running(benchmark::State& state) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError("the main screen did not come up");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    GameTime::instance()->confirm();  // a heartbeat just now: none is missed within the run
    for (auto _ : state) {
        benchmark::DoNotOptimize(director->advance(kInterval));
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    state.counters["us per frame"] = perFrame * 1e6;
    state.counters["ratio"] = perFrame / g.bareSeconds;
}
BENCHMARK(BM_GameFrame_Running);

}  // namespace
