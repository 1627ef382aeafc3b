// The dungeon progress list against its store calls, measured in the same run.
//
// Progress list: CopyCmdHandler::on_stPassMapList of a command 2039 with 500
// stage entries against a loop of the same 500 GamePassInfo::addToUnlocData
// calls on values read beforehand. Goal: at most 1.5x.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `handler/store` (`BM_PassMapList_Ratio`): baseline the same 500 `GamePassInfo::addToUnlocData`
//   (and round-count) calls on values read beforehand, against `CopyCmdHandler::on_stPassMapList` of
//   a 2039 with 500 entries; goal ≤ 1.5; last run 1.00.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTables.h"
#include "CopyCmdHandler.h"
#include "GamePassInfo.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kStages = 500;

// One chain of 500 stages in 50 chapters of 10.
bool loadTables(benchmark::State& state) {
    pb::mapdata stages;
    for (uint32_t i = 0; i < kStages; ++i) {
        pb::mapdata_data* row = stages.add_datas();
        row->set_tbxid(10001 + i);
        row->set_id(10001 + i);
        row->set_pre_id(i == 0 ? 0 : 10000 + i);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::mapdata(), stages)) {
        return false;
    }
    pb::mapcopydata chapters;
    for (uint32_t c = 0; c < kStages / 10; ++c) {
        pb::mapcopydata_data* row = chapters.add_datas();
        row->set_tbxid(101 + c);
        row->set_id(101 + c);
        row->set_type(1);
        std::string list = "[";
        for (uint32_t s = 0; s < 10; ++s) {
            list += (s != 0 ? "," : "") + std::to_string(10001 + c * 10 + s);
        }
        row->set_areaid(list + "]");
    }
    return ZovBench::loadCompleteTable(state, tbx::mapcopydata(), chapters);
}

std::vector<uint8_t> passList() {
    std::vector<uint8_t> b(12 + 21 * kStages, 0);
    b[0] = Cmd::stPassMapList::CMD;
    b[1] = Cmd::stPassMapList::PARA;
    b[10] = static_cast<uint8_t>(kStages & 0xFF);
    b[11] = static_cast<uint8_t>(kStages >> 8);
    for (uint32_t i = 0; i < kStages; ++i) {
        const size_t at = 12 + 21 * i;
        Cmd::putLE32(b.data(), at, 10001 + i);
        Cmd::putLE32(b.data(), at + 4, i);
        Cmd::putLE32(b.data(), at + 8, 1 + i % 3);
    }
    return b;
}

void BM_PassMapList_Ratio(benchmark::State& state) {
    if (!loadTables(state)) {
        return;
    }
    GamePassInfo::destroy();
    GamePassInfo* store = GamePassInfo::instance();
    const std::vector<uint8_t> command = passList();
    struct Entry {
        uint32_t passId, rounds, stars;
    };
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < kStages; ++i) {
        entries.push_back({10001 + i, i, 1 + i % 3});
    }
    CopyCmdHandler handler;
    Clock::duration full{}, bare{};
    bool handlerFirst = false;
    for (auto _ : state) {
        handlerFirst = !handlerFirst;
        for (int pass = 0; pass < 2; ++pass) {
            const bool runHandler = (pass == 0) == handlerFirst;
            const auto t0 = Clock::now();
            if (runHandler) {
                handler.on_stPassMapList(reinterpret_cast<const Cmd::stPassMapList*>(command.data()),
                                         static_cast<uint32_t>(command.size()));
            } else {
                for (const Entry& e : entries) {
                    store->addToUnlocData(e.passId, e.stars, false);
                    store->setRoundNumWithPassId(e.passId, e.rounds);
                }
            }
            (runHandler ? full : bare) += Clock::now() - t0;
        }
        benchmark::ClobberMemory();
    }
    state.counters["handler/store"] = double(full.count()) / double(bare.count());
    GamePassInfo::destroy();
}
BENCHMARK(BM_PassMapList_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
