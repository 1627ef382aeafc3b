// The Dav Ozedi stage graph against reading its rows, measured in the same run.
//
// Graph: building RedBattleData from a red_cliff_map table of 11 levels of 6
// stages, each stage linked to every stage of the next level (reading the
// rows and walking the predecessors), against reading the same rows into
// nodes with RedBattleData::loadBaseRedInfo and no walk. Goal: at most 3x.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `graph/rows` (`BM_RedCliffGraph_Ratio`): baseline reading 66 `red_cliff_map` rows (11 levels of
//   6, each linked to every stage of the next level) into nodes with
//   `RedBattleData::loadBaseRedInfo`, against building `RedBattleData` from the same table with its
//   predecessor walk; goal ≤ 3; last run 1.12.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTables.h"
#include "RedBattleData.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "red_cliff_map.pb.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kLevels = 11;
constexpr uint32_t kPerLevel = 6;

pb::red_cliff_map graphRows() {
    pb::red_cliff_map table;
    for (uint32_t level = 1; level <= kLevels; ++level) {
        for (uint32_t s = 0; s < kPerLevel; ++s) {
            pb::red_cliff_map_map* row = table.add_datas();
            const uint32_t id = level * 100 + s;
            row->set_tbxid(id);
            row->set_id(id);
            row->set_lv(level);
            std::string way;
            std::string same;
            for (uint32_t n = 0; n < kPerLevel && level < kLevels; ++n) {
                way += (n != 0 ? "," : "") + std::to_string((level + 1) * 100 + n);
            }
            for (uint32_t n = 0; n < kPerLevel; ++n) {
                if (n != s) {
                    same += (same.empty() ? "" : ",") + std::to_string(level * 100 + n);
                }
            }
            row->set_way(way);
            row->set_samelevel(same);
            row->set_drop("101,2;205,1");
            row->set_changedrop("9999,5");
        }
    }
    return table;
}

void BM_RedCliffGraph_Ratio(benchmark::State& state) {
    const pb::red_cliff_map rows = graphRows();
    const pb::red_cliff_map none;
    Clock::duration full{}, bare{};
    for (auto _ : state) {
        // The rows as a full table file has them: every required column set.
        if (!ZovBench::loadCompleteTable(state, tbx::red_cliff_map(), rows)) {
            break;
        }
        if (rows.datas_size() == 0 || tbx::red_cliff_map(rows.datas(0).tbxid()).tbxid() == 0) {
            state.SkipWithError("the graph's rows are not in the table store");
            break;
        }
        RedBattleData::destroy();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(RedBattleData::instance());
        full += Clock::now() - t0;
        RedBattleData::destroy();

        if (!ZovBench::loadTable(state, tbx::red_cliff_map(), none)) {
            break;
        }
        RedBattleData* data = RedBattleData::instance();
        t0 = Clock::now();
        for (const pb::red_cliff_map_map& row : rows.datas()) {
            data->loadBaseRedInfo(row);
        }
        bare += Clock::now() - t0;
        RedBattleData::destroy();
        benchmark::ClobberMemory();
    }
    if (bare.count() > 0) {
        state.counters["graph/rows"] = double(full.count()) / double(bare.count());
    }
}
BENCHMARK(BM_RedCliffGraph_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
