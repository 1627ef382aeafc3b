// A three-area battle played headless in auto mode (battles per second)
// against the replay of its own record in the same run. Goal: the replay at
// most as slow as the simulation, since it runs no player-side AI or
// previews.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `replay/simulate` (`BM_Replay_Ratio`): baseline the three-area battle simulated headless in auto
//   mode (`BM_SimulateAuto`, battles/s), against the replay of its own record (`BM_ReplayRecord`);
//   goal ≤ 1; last run 0.56.
#include <benchmark/benchmark.h>
#include <google/protobuf/stubs/logging.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BattleVerifier.h"
#include "BenchAreaMap.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "areadata.pb.h"
#include "mapdata.pb.h"
#include "unitdata.pb.h"

namespace {

namespace fs = std::filesystem;

template <class Table>
std::string bytes(const Table& table) {
    std::string out;
    table.SerializePartialToString(&out);  // fixture rows leave most columns out
    return out;
}

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

class NoSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

struct Stage {
    Stage() {
        dir = ZovBench::writeAreaMap("/tmp/zov-bench-rounds-XXXXXX", 7);

        const pb::unitdata units = ZovBench::battleUnits();
        pb::mapdata maps;
        auto* map = maps.add_datas();
        map->set_tbxid(1);
        map->set_id(1);
        map->set_areaid("[1, 2, 3]");
        map->set_fuben_type(1);
        pb::areadata areas;
        for (uint32_t a = 1; a <= 3; ++a) {
            auto* row = areas.add_datas();
            row->set_tbxid(a);
            row->set_id(a);
            row->set_factor(1000);
            row->set_tmx("map/r.tmx");
        }
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        ZovBench::loadBattleTables(bytes(units), bytes(maps), bytes(areas));
        google::protobuf::SetLogHandler(previous);

        message.set_mapid(1);
        message.set_sceneid(7);
        for (uint32_t v : {499u, 10u, 700u, 3u, 8u}) {
            message.add_random_value(v);
        }
        for (uint32_t i = 0; i < 4; ++i) {
            auto* hero = message.add_atkteam();
            hero->set_baseid(1);
            hero->set_maxhp(8000);
            hero->set_attack(1500);
            hero->set_thisid(500 + i);
            hero->set_posx(i % 2);
            hero->set_posy(i / 2);
        }
        for (uint32_t a = 1; a <= 3; ++a) {
            auto* area = message.add_area();
            area->set_area(a);
            for (uint32_t n = 0; n < 4; ++n) {
                auto* npc = area->add_npcdata();
                npc->set_npcid(a * 10 + n);
                auto* info = npc->mutable_npcinfo();
                info->set_baseid(2001);
                info->set_maxhp(4000);
                info->set_attack(900);
                info->set_posx(n * 2 % 7);
                info->set_posy(n % 2);
            }
        }
    }
    ~Stage() {
        Zov::ResourceManager::destroy();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // One battle played in auto mode; its stored result.
    battle::ReqLeaveMap playAuto(HeadlessBattleDriver::Outcome* outcome = nullptr) {
        GameScene scene(message.mapid(), &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        driver.setKeepRecords(false);
        scene.initWithMapData(message);
        scene.setPlayerAutoMode(1);
        const HeadlessBattleDriver::Outcome o = driver.run();
        if (outcome != nullptr) {
            *outcome = o;
        }
        return scene.getStoredResult();
    }
    std::string dir;
    msg::RefreshMapData message;
    FixedClock clock;
    NoSender sender;
};

Stage& stage() {
    static Stage s;
    return s;
}

// The baseline: the battle simulated with the player side's AI.
void BM_SimulateAuto(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.playAuto().round());
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateAuto)->Unit(benchmark::kMillisecond);

// The replay of the simulated battle's own record.
void BM_ReplayRecord(benchmark::State& state) {
    Stage& s = stage();
    HeadlessBattleDriver::Outcome outcome;
    const battle::ReqLeaveMap result = s.playAuto(&outcome);
    if (outcome != HeadlessBattleDriver::Outcome::Won) {
        state.SkipWithError("the simulated battle was not won");
        return;
    }
    const BattleVerifier verifier(s.message);
    for (auto _ : state) {
        const BattleVerifier::Verdict verdict = verifier.verify(result);
        if (!verdict.pass) {
            state.SkipWithError(verdict.text().c_str());
            return;
        }
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds"] = result.round();
}
BENCHMARK(BM_ReplayRecord)->Unit(benchmark::kMillisecond);

// Both in every iteration, alternating which goes first; the counter is
// replay time / simulation time.
void BM_Replay_Ratio(benchmark::State& state) {
    Stage& s = stage();
    const battle::ReqLeaveMap result = s.playAuto();
    const BattleVerifier verifier(s.message);
    using clock = std::chrono::steady_clock;
    clock::duration simulated{};
    clock::duration replayed{};
    bool replayFirst = false;
    for (auto _ : state) {
        for (int part = 0; part < 2; ++part) {
            const auto start = clock::now();
            if ((part == 0) == replayFirst) {
                benchmark::DoNotOptimize(verifier.verify(result).pass);
                replayed += clock::now() - start;
            } else {
                benchmark::DoNotOptimize(s.playAuto().round());
                simulated += clock::now() - start;
            }
        }
        replayFirst = !replayFirst;
    }
    state.counters["replay/simulate"] = static_cast<double>(replayed.count()) /
                                        static_cast<double>(std::max<clock::rep>(simulated.count(), 1));
}
BENCHMARK(BM_Replay_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
