// The gateway's replay of an arena battle (a `msg::RefreshPvpMapData`: both
// line-ups from the map, the opposing one played by the rules' AI) against
// the replay of a dungeon battle of the same size: the same four heroes
// against four enemies of the same records, on the same 7 x 7 area, with the
// same random list. Goal: the PvP replay at most 1.5 times the PvE one, per
// battle and per round replayed.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `pvp/pve` (`BM_PvpReplay_Ratio`, also `pvp/pve per round`): baseline the replay of a dungeon
//   battle (`BM_ReplayPve`) of the same size as the arena battle whose replay it is set against
//   (`BM_ReplayPvp`): four heroes against four enemies of the same records on one 7 × 7 area, the
//   same random list; goal ≤ 1.5; last run 1.00.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BattleVerifier.h"
#include "BenchAreaMap.h"
#include "BenchTables.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "areadata.pb.h"
#include "battleconfigdata.pb.h"
#include "mapdata.pb.h"
#include "pksettings.pb.h"
#include "unitdata.pb.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDungeon = 1;
constexpr uint32_t kArena = 2;

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

class NoSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

msg::t_BattleEnemyData unit(uint32_t baseId, uint64_t hp, uint64_t attack, uint32_t x, uint32_t y) {
    msg::t_BattleEnemyData record;
    record.set_baseid(baseId);
    record.set_maxhp(hp);
    record.set_attack(attack);
    record.set_critical(30000);
    record.set_dodge(20000);
    record.set_posx(x);
    record.set_posy(y);
    record.set_fightpoint(1000);
    return record;
}

struct Stages {
    Stages() {
        dir = ZovBench::writeAreaMap("/tmp/zov-bench-pvp-XXXXXX", 7);

        dungeon.set_mapid(kDungeon);
        dungeon.set_sceneid(7);
        arena.set_mapid(kArena);
        arena.set_sceneid(7);
        for (uint32_t v : {499u, 10u, 700u, 3u, 8u, 951u, 77u, 340u, 615u, 92u, 288u, 730u}) {
            dungeon.add_random_value(v);
            arena.add_random_value(v);
        }
        msg::t_AreaData* enemies = dungeon.add_area();
        enemies->set_area(1);
        for (uint32_t i = 0; i < 4; ++i) {
            msg::t_BattleEnemyData hero = unit(1, 8000, 1500, i % 2, i / 2);
            hero.set_thisid(500 + i);
            *dungeon.add_atkteam() = hero;
            *arena.add_atkteam() = hero;
            const msg::t_BattleEnemyData enemy = unit(2001, 6000, 900, i * 2 % 7, i % 2);
            msg::t_NpcData* npc = enemies->add_npcdata();
            npc->set_npcid(10 + i);
            *npc->mutable_npcinfo() = enemy;
            *arena.add_enemy() = enemy;
        }
    }
    // The tables, loaded by the first benchmark that asks; false (that
    // benchmark skipped with the reason) when the table store refuses one.
    bool loadTables(benchmark::State& state) {
        if (tablesLoaded) {
            return true;
        }
        const pb::unitdata units = ZovBench::battleUnits();
        if (!ZovBench::loadCompleteTable(state, tbx::unitdata(), units)) {
            return false;
        }
        pb::mapdata maps;
        for (const auto& [id, type] : {std::pair<uint32_t, uint32_t>{kDungeon, 1}, {kArena, 3}}) {
            auto* map = maps.add_datas();
            map->set_tbxid(id);
            map->set_id(id);
            map->set_areaid("[1]");
            map->set_fuben_type(type);
        }
        if (!ZovBench::loadCompleteTable(state, tbx::mapdata(), maps)) {
            return false;
        }
        pb::areadata areas;
        auto* area = areas.add_datas();
        area->set_tbxid(1);
        area->set_id(1);
        area->set_factor(1000);
        area->set_tmx("map/r.tmx");
        if (!ZovBench::loadCompleteTable(state, tbx::areadata(), areas)) {
            return false;
        }
        pb::battleconfigdata config;
        auto* scale = config.add_datas();
        scale->set_tbxid(17);
        scale->set_id(17);
        scale->set_value("1000");
        if (!ZovBench::loadCompleteTable(state, tbx::battleconfigdata(), config)) {
            return false;
        }
        pb::pksettings pk;
        auto* rounds = pk.add_datas();
        rounds->set_tbxid(9);
        rounds->set_id(9);
        rounds->set_value1(200);
        auto* energy = pk.add_datas();
        energy->set_tbxid(11);
        energy->set_id(11);
        energy->set_value1(0);
        energy->set_value2(1);
        if (!ZovBench::loadCompleteTable(state, tbx::pksettings(), pk)) {
            return false;
        }
        tablesLoaded = true;
        return true;
    }
    ~Stages() {
        Zov::ResourceManager::destroy();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // One battle played in auto mode; its result, or none when it ended
    // otherwise than won or lost.
    template <class Map>
    bool play(const Map& map, battle::ReqLeaveMap& result) {
        GameScene scene(map.mapid(), &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        driver.setKeepRecords(false);
        scene.initWithMapData(map);
        scene.setPlayerAutoMode(1);
        const HeadlessBattleDriver::Outcome outcome = driver.run();
        result = scene.getStoredResult();
        return outcome == HeadlessBattleDriver::Outcome::Won ||
               outcome == HeadlessBattleDriver::Outcome::Lost;
    }
    std::string dir;
    bool tablesLoaded = false;
    msg::RefreshMapData dungeon;
    msg::RefreshPvpMapData arena;
    FixedClock clock;
    NoSender sender;
};

Stages& stages() {
    static Stages s;
    return s;
}

template <class Map>
void replay(benchmark::State& state, const Map& map) {
    if (!stages().loadTables(state)) {
        return;
    }
    battle::ReqLeaveMap result;
    if (!stages().play(map, result)) {
        state.SkipWithError("the battle was not decided");
        return;
    }
    const BattleVerifier verifier(map);
    for (auto _ : state) {
        if (!verifier.verify(result).pass) {
            state.SkipWithError("the replay refused its own battle");
            return;
        }
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds"] = result.battleinfo().data_size();
}

// The baseline: the dungeon battle's replay.
void BM_ReplayPve(benchmark::State& state) {
    replay(state, stages().dungeon);
}
BENCHMARK(BM_ReplayPve)->Unit(benchmark::kMillisecond);

void BM_ReplayPvp(benchmark::State& state) {
    replay(state, stages().arena);
}
BENCHMARK(BM_ReplayPvp)->Unit(benchmark::kMillisecond);

// Both in every iteration, alternating which goes first; the counters are
// PvP replay time / PvE replay time, per battle and per round replayed.
void BM_PvpReplay_Ratio(benchmark::State& state) {
    Stages& s = stages();
    if (!s.loadTables(state)) {
        return;
    }
    battle::ReqLeaveMap pve;
    battle::ReqLeaveMap pvp;
    if (!s.play(s.dungeon, pve) || !s.play(s.arena, pvp)) {
        state.SkipWithError("a battle was not decided");
        return;
    }
    const BattleVerifier pveVerifier(s.dungeon);
    const BattleVerifier pvpVerifier(s.arena);
    using clock = std::chrono::steady_clock;
    clock::duration pveTime{};
    clock::duration pvpTime{};
    bool pvpFirst = false;
    for (auto _ : state) {
        for (int part = 0; part < 2; ++part) {
            const auto start = clock::now();
            if ((part == 0) == pvpFirst) {
                benchmark::DoNotOptimize(pvpVerifier.verify(pvp).pass);
                pvpTime += clock::now() - start;
            } else {
                benchmark::DoNotOptimize(pveVerifier.verify(pve).pass);
                pveTime += clock::now() - start;
            }
        }
        pvpFirst = !pvpFirst;
    }
    const double battles =
        static_cast<double>(pvpTime.count()) / static_cast<double>(std::max<clock::rep>(pveTime.count(), 1));
    const double rounds = static_cast<double>(std::max(pve.battleinfo().data_size(), 1)) /
                          static_cast<double>(std::max(pvp.battleinfo().data_size(), 1));
    state.counters["pvp/pve"] = battles;
    state.counters["pvp/pve per round"] = battles * rounds;
    state.counters["pve rounds"] = pve.battleinfo().data_size();
    state.counters["pvp rounds"] = pvp.battleinfo().data_size();
}
BENCHMARK(BM_PvpReplay_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
