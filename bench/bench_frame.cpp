// The idle frame: the per-frame driver (UpdateNode::update) of a running
// session with no traffic - connected to a loopback peer, in the Run state,
// the game flagged running - against the frame it must fit in. Baseline: the
// 33 ms of one frame at 30 frames a second; the figure is the main thread's
// CPU time of one frame's work as a share of it, in parts per million (goal:
// at most 1%, 10,000 ppm). The 1 ms pause the driver ends each frame with is
// measured apart (Frame_Sleep) and left out of the work.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ppm of 33 ms` (`BM_Frame_IdleWork`, `BM_Frame_IdleEngineFrame`): baseline the 33 ms frame (its
//   1 ms pause apart, `BM_Frame_Sleep`); goal ≤ 1 % (10,000 ppm); last run 1.8, 2.7.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>

#include "CmdHandler.h"
#include "GameState.h"
#include "GameTime.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "ShellListener.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "engine/director/Director.h"
#include "gameconfig.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30.0;

// The CPU time this thread has used, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A session as it idles between commands.
struct IdleSession {
    linkpeer::Server server;
    std::unique_ptr<linkpeer::Connection> peer;
    UpdateNode* node = nullptr;
    bool ok = false;

    explicit IdleSession(unsigned sleepUs) {
        engine::Director::getInstance();
        UpdateNode::setFrameSleepUs(sleepUs);
        app::installSessionListener();
        node = UpdateNode::create();
        CmdHandler* h = CmdHandler::instance();
        unsigned char key[8];
        Zov::linkInitialKey(key);
        h->setEncMethod(CEncrypt::ENCDEC_DES);
        h->set_key_des(key);
        ok = server.ok() && h->connect("127.0.0.1", server.port());
        peer = server.accept(5000);
        ok = ok && peer != nullptr;
        GameState::set(GameState::Run);
        gameconfig::instance()->setIsGameRun(true);
        GameTime::instance()->confirm();  // a heartbeat just now
    }
    ~IdleSession() {
        node->release();
        gameconfig::instance()->setIsGameRun(false);
        CmdHandler::instance()->close();
        GameState::set(GameState::Null);
        UpdateNode::setFrameSleepUs(1000);
    }
};

void BM_Frame_IdleWork(benchmark::State& state) {
    IdleSession session(0);
    if (!session.ok) {
        state.SkipWithError("no loopback session");
        return;
    }
    const double start = threadCpuMs();
    for (auto _ : state) {
        session.node->update(static_cast<float>(kFrameMs / 1000.0));
    }
    state.counters["ppm of 33 ms"] =
        (threadCpuMs() - start) / static_cast<double>(state.iterations()) / kFrameMs * 1e6;
}
BENCHMARK(BM_Frame_IdleWork);

// The same frame driven by the engine's loop (scheduler, scene visit) as the
// host runs it, one frame per iteration.
void BM_Frame_IdleEngineFrame(benchmark::State& state) {
    IdleSession session(0);
    if (!session.ok) {
        state.SkipWithError("no loopback session");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const double start = threadCpuMs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(director->advance(director->getAnimationInterval()));
    }
    state.counters["ppm of 33 ms"] =
        (threadCpuMs() - start) / static_cast<double>(state.iterations()) / kFrameMs * 1e6;
}
BENCHMARK(BM_Frame_IdleEngineFrame);

void BM_Frame_Sleep(benchmark::State& state) {
    IdleSession session(1000);
    if (!session.ok) {
        state.SkipWithError("no loopback session");
        return;
    }
    for (auto _ : state) {
        session.node->update(static_cast<float>(kFrameMs / 1000.0));
    }
}
BENCHMARK(BM_Frame_Sleep)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
