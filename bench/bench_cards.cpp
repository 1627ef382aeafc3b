// The card stores against plain baselines measured in the same run.
//
// Sorting: MonsterCardManager::sortVector of 300 and 1,000 cards (types 0 and
// 1 in turn, so each sort starts from the other's order) against the same
// stable sort over keys read beforehand. Goal: at most 3x.
//
// Capacity: CardTeamManager::getFightingCapacityWith of a line-up of 4 cards
// and 6 assistants with 200 bonds in the tables. Goal: under 50 us; the ratio
// is against the four position capacities alone.
//
// Decoding: MonsterCardManager::initData of a command 2003 with 500 records,
// and the bare field-by-field read of its records, against a memcpy of the
// same bytes. Goal: at most 20x for the read.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `store/keys` (`BM_SortVector_Ratio/300`, `/1000`): baseline the same stable sort over keys read
//   beforehand; goal ≤ 3; last run 1.81, 2.12.
// - `us` (`BM_FightingCapacity`): baseline none: a line-up of 4 cards and 6 assistants with 200
//   bonds (`whole/positions` against the four position capacities alone, shown); goal < 50 µs; last
//   run 13.5 (whole/positions 26).
// - `read/memcpy` (`BM_CardListDecode_Ratio`): baseline a `memcpy` of the same 2003 of 500 records,
//   against their field-by-field read (`initData/memcpy`, the store's whole fill, shown); goal ≤ 20;
//   last run 12.3 (initData/memcpy 38).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchTables.h"
#include "CardTeamManager.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "battleconfigdata.pb.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kHeroes = 200;

bool loadTables(benchmark::State& state) {
    pb::unitdata heroes;
    for (uint32_t id = 1; id <= kHeroes; ++id) {
        pb::unitdata_data* row = heroes.add_datas();
        row->set_tbxid(id);
        row->set_id(id);
        row->set_quality(1 + id % 5);
        row->set_initattack(100 + id);
        row->set_initdefence(80 + id);
        row->set_initmaxhp(1000 + id);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::unitdata(), heroes)) {
        return false;
    }
    pb::unitquality qualities;
    for (uint32_t q = 1; q <= 5; ++q) {
        auto* row = qualities.add_datas();
        row->set_tbxid(q);
        row->set_factor(1.0f + 0.1f * q);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::unitquality(), qualities)) {
        return false;
    }
    pb::battleconfigdata config;
    for (uint32_t id : {4u, 5u, 6u}) {
        auto* row = config.add_datas();
        row->set_tbxid(id);
        row->set_value(std::to_string(id * 2));
    }
    if (!ZovBench::loadCompleteTable(state, tbx::battleconfigdata(), config)) {
        return false;
    }
    pb::lieutenantGenerals_settings settings;
    auto* divisor = settings.add_datas();
    divisor->set_tbxid(1);
    divisor->set_jibanname("1.6");
    if (!ZovBench::loadCompleteTable(state, tbx::lieutenantGenerals_settings(), settings)) {
        return false;
    }
    // 200 bonds of two or three heroes among the first 20, so a line-up of
    // heroes 1 to 10 meets many of them.
    pb::jiBan_data bonds;
    std::mt19937 rng(7);
    for (uint32_t id = 1; id <= 200; ++id) {
        auto* row = bonds.add_datas();
        row->set_tbxid(id);
        row->set_jibanid(id);
        std::string members = std::to_string(1 + rng() % 20) + ";" + std::to_string(1 + rng() % 20);
        if (id % 3 == 0) {
            members += ";" + std::to_string(1 + rng() % 20);
        }
        row->set_wujiangincluding(members);
        row->set_effect(
            R"([{"effect":"attack","basevalue":0.05,"addvalue":0.05},{"effect":"life","basevalue":0.1,"addvalue":0.02}])");
    }
    return ZovBench::loadCompleteTable(state, tbx::jiBan_data(), bonds);
}

std::vector<uint8_t> cardList(size_t n) {
    std::mt19937 rng(42);
    Zov::RecordWriter out(15 + 230 * n);
    out.u16(11, 2000).u16(13, static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) {
        Cmd::CardData card;
        card.thisid = 1000 + i;
        card.baseid = 1 + static_cast<uint32_t>(i % kHeroes);
        card.getTime = rng() % 5000;
        card.level = 1 + rng() % 80;
        card.state = rng() % 4 == 0 ? 1 : 0;
        card.maxhp = 5000 + rng() % 1000;
        card.attack = 500 + rng() % 100;
        card.defend = 300 + rng() % 100;
        card.fightingCapacity = 1000 + rng() % 9000;
        card.newequipatk = 50;
        card.newequipdef = 40;
        card.newequiphp = 300;
        card.write(out, 15 + 230 * i);
    }
    return out.take();
}

struct Key {
    MonsterCard* card;
    bool deployed;
    uint32_t quality;
    uint32_t level;
    uint64_t time;
};

bool keyLess(const Key& a, const Key& b) {
    if (a.deployed != b.deployed) {
        return b.deployed;
    }
    if (a.quality != b.quality) {
        return a.quality < b.quality;
    }
    if (a.level != b.level) {
        return a.level < b.level;
    }
    return a.time < b.time;
}

void BM_SortVector_Ratio(benchmark::State& state) {
    if (!loadTables(state)) {
        return;
    }
    const std::vector<uint8_t> command = cardList(static_cast<size_t>(state.range(0)));
    MonsterCardManager* cards = MonsterCardManager::instance();
    cards->initData(command.data(), command.size());
    std::vector<Key> keys;
    for (MonsterCard* card : cards->getCardsVector()) {
        keys.push_back(
            {card, card->getState() == 1, card->getQuality(), card->getLevel(), card->getGetTime()});
    }
    Clock::duration store{}, bare{};
    bool up = false;
    for (auto _ : state) {
        up = !up;
        const auto t0 = Clock::now();
        cards->sortVector(up ? 0 : 1, true, 9);
        const auto t1 = Clock::now();
        if (up) {
            std::stable_sort(keys.begin(), keys.end(), keyLess);
        } else {
            std::stable_sort(keys.begin(), keys.end(),
                             [](const Key& a, const Key& b) { return keyLess(b, a); });
        }
        std::vector<MonsterCard*> list(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            list[i] = keys[i].card;
        }
        benchmark::DoNotOptimize(list.data());
        const auto t2 = Clock::now();
        store += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["store/keys"] = double(store.count()) / double(bare.count());
    MonsterCardManager::destroy();
}
BENCHMARK(BM_SortVector_Ratio)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FightingCapacity(benchmark::State& state) {
    if (!loadTables(state)) {
        return;
    }
    const std::vector<uint8_t> command = cardList(10);
    MonsterCardManager::instance()->initData(command.data(), command.size());
    card::TeamInfo teams;
    card::SingleTeamInfo* team = teams.add_data();
    for (uint64_t id = 1000; id < 1004; ++id) {
        team->add_card_id(id);
    }
    for (uint64_t id = 1004; id < 1010; ++id) {
        team->add_assist_id(id);
    }
    CardTeamManager* lineUps = CardTeamManager::instance();
    lineUps->setCardTeamData(teams);
    getRelationData();
    Clock::duration whole{}, positions{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(lineUps->getFightingCapacityWith(0));
        const auto t1 = Clock::now();
        uint32_t sum = 0;
        for (int p = 0; p < 4; ++p) {
            sum += lineUps->getFightWith(0, p);
        }
        benchmark::DoNotOptimize(sum);
        const auto t2 = Clock::now();
        whole += t1 - t0;
        positions += t2 - t1;
    }
    state.counters["us"] =
        std::chrono::duration<double, std::micro>(whole).count() / double(state.iterations());
    state.counters["whole/positions"] = double(whole.count()) / double(positions.count());
    CardTeamManager::destroy();
    MonsterCardManager::destroy();
    RelationData::destroy();
}
BENCHMARK(BM_FightingCapacity)->Unit(benchmark::kMicrosecond);

void BM_CardListDecode_Ratio(benchmark::State& state) {
    const std::vector<uint8_t> command = cardList(500);
    std::vector<uint8_t> copy(command.size());
    std::vector<Cmd::CardData> records(500);
    MonsterCardManager* cards = MonsterCardManager::instance();
    Clock::duration read{}, store{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Zov::RecordReader in(command.data(), command.size());
        in.seek(15);
        for (Cmd::CardData& record : records) {
            record.read(in);
        }
        benchmark::DoNotOptimize(records.data());
        const auto t1 = Clock::now();
        cards->initData(command.data(), command.size());
        const auto t2 = Clock::now();
        std::memcpy(copy.data(), command.data(), command.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        read += t1 - t0;
        store += t2 - t1;
        bare += t3 - t2;
    }
    state.counters["read/memcpy"] = double(read.count()) / double(bare.count());
    state.counters["initData/memcpy"] = double(store.count()) / double(bare.count());
    MonsterCardManager::destroy();
}
BENCHMARK(BM_CardListDecode_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
