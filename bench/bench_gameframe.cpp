// The running game's frame: its share of the 33 ms a frame has at 30 frames a
// second, as bench_frame measures the idle session's. The frame: the main
// screen "GameMainUi" on the running scene (the registry's real panel over the
// sample set's layout and tables), 200 idle panels open in the registry, the sound
// system started on the sample banks, a session connected to a loopback peer
// with nothing to read, and the per-frame driver (UpdateNode: the
// connection's drain, the registry's per-frame step, the sound update, the
// timers) with the game flagged running. The figure is the counter "ppm of 33
// ms" of BM_GameFrame_Running: the main thread's CPU time of one frame in
// parts per million of the frame (goal: at most 1%, 10,000 ppm).
//
// For information, the same frame against a bare engine frame (an empty scene
// and nothing scheduled, timed before anything of the game exists,
// BM_GameFrame_Bare): the counter "ratio". A headless bare frame takes tens of
// nanoseconds, so that ratio says how much the game adds, not whether it fits.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ppm of 33 ms` (`BM_GameFrame_Running`): baseline the 33 ms frame: the main thread's processor
//   time of the running game's frame ("GameMainUi" on screen over the sample set, 200 idle open
//   panels, the sound system started, a session connected to a loopback peer, the per-frame driver
//   with the connection's drain, the registry's step and the sound update); goal ≤ 1 % (10,000 ppm);
//   last run 6.1.
// - `ratio` (`BM_GameFrame_Running`): baseline the engine's frame with an empty scene and nothing
//   scheduled, timed before the game is built (`BM_GameFrame_Bare`, median of 101 batches after a
//   warm-up); a headless bare frame is some 30 ns, so this says what the game adds, not whether it
//   fits; goal shown, no goal; last run 6.4.
// - Over the sample tables, as the launch reads them (without city_main the city meets bad data
//   and ends the session, which stopped the benchmark): 76 ppm, ratio 87.5 (one run, load 1),
//   met; the city's side menu and its panels are now part of the frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchTables.h"
#include "CCBIPanel.h"
#include "CmdHandler.h"
#include "Config.h"
#include "EngineResources.h"
#include "GameCity.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "ResourceManager.h"
#include "SessionServices.h"
#include "ShellUiServices.h"
#include "SoundSystem.h"
#include "TableMgr.h"
#include "UpdateNode.h"
#include "ZovGuiManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "gameconfig.h"

namespace {

constexpr double kInterval = 1.0 / 30.0;
constexpr double kFrameMs = 1000.0 / 30.0;
constexpr int kBatch = 256;
constexpr int kIdlePanels = 200;

// The CPU time this thread has used, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A panel that is open and does nothing, as the registry holds many.
class IdlePanel : public CCBIPanel {
    ZOV_PANEL(IdlePanel, CCBIPanel)
};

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
    linkpeer::Server server;
    std::unique_ptr<linkpeer::Connection> peer;
    bool ok = false;
    std::string refused;  // the sample tables the store refused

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
        // The sample set's tables, as the launch reads them: the city on the
        // main screen builds its tier's buildings from city_main (without
        // its rows it reads bad data and ends the session).
        tbx::mgr* tables = tbx::mgr::instance();
        tables->setFileReader(tbx::mgr::plainFileReader(std::string(ZOV_SAMPLE_ROOT) + "/data"));
        tables->load();
        refused = ZovBench::refusedTables(*tables);
        // As the launch sets the game up: the registry with the game's panels,
        // the sound system, the animation nodes and the session's listeners.
        app::installPanelRegistry();
        getSoundSystem()->Initial();
        app::installAnimateNodes();
        app::installSessionListeners();
        GuiManager* registry = GuiManager::instance();
        registry->switchToScene("GameMainUi");
        for (int i = 0; i < kIdlePanels; ++i) {
            const std::string name = "IdlePanel" + std::to_string(i);
            registry->registCreator(name, new IdlePanel::Loader(), "", "");
            registry->createPanel(name);
        }
        UpdateNode::setFrameSleepUs(0);
        node = UpdateNode::create();
        // The session, connected and idle: each frame drains an empty queue.
        CmdHandler* link = CmdHandler::instance();
        unsigned char key[8];
        Zov::linkInitialKey(key);
        link->setEncMethod(CEncrypt::ENCDEC_DES);
        link->set_key_des(key);
        const bool connected = server.ok() && link->connect("127.0.0.1", server.port());
        peer = server.accept(5000);
        GameState::set(GameState::Run);
        gameconfig::instance()->setIsGameRun(true);
        director->advance(kInterval);
        engine::AutoreleasePool::getCurrent()->clear();
        // The city built whole: its side menu comes after its buildings, and
        // a city that met bad data stops before them.
        const GameCity* city = ZovGuiManager::getPanel<GameCity>();
        ok = connected && peer != nullptr && registry->getCurSceneName() == "GameMainUi" &&
             registry->getCurScenePanel() != nullptr && registry->getOpenPanels().size() > kIdlePanels &&
             city != nullptr && city->getSideMenu() != nullptr && GameState::get() == GameState::Run;
    }
    // The kit's memory pool goes back at exit, as the application's exit gives it back.
    ~Game() { getSoundSystem()->Term(); }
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
    if (!g.refused.empty()) {
        state.SkipWithError(("the table store refuses " + g.refused).c_str());
        return;
    }
    if (!g.ok) {
        state.SkipWithError("the main screen or its city did not come up");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    GameTime::instance()->confirm();  // a heartbeat just now: none is missed within the run
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(director->advance(kInterval));
    }
    const double frames = static_cast<double>(state.iterations());
    const double cpuMs = (threadCpuMs() - cpuStart) / frames;
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    if (GameState::get() != GameState::Run) {
        state.SkipWithError("the session left the running state during the run");
        return;
    }
    state.counters["ppm of 33 ms"] = cpuMs / kFrameMs * 1e6;
    state.counters["us per frame"] = perFrame * 1e6;
    state.counters["ratio"] = perFrame / g.bareSeconds;
}
BENCHMARK(BM_GameFrame_Running);

}  // namespace
