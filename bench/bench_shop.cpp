// The shop store against a plain baseline measured in the same run.
//
// Reply: a shop reply of 200 goods of the arena rank rewards (shop type 7,
// half of them sold) taken by PvpShopManager::updateData as the arena handler
// hands it (each entry's row read from shopmain, unsold and sold entries
// ordered apart), against copying the same 200 entries of the reply message.
// Goal: at most 3x.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `store/copy` (`BM_RankRewardsReply_Ratio`): baseline copying the same 200-entry
//   `msg::PvpShopInfo` of the arena rank rewards (half sold) that `PvpShopManager::updateData`
//   takes; goal ≤ 3; last run 2.0 to 2.2 (was 4.1: see below).
// - `bench_shop`, the rank rewards' reply at 4.1× (goal 3×). Its two sorts called the order through
//   a function pointer chosen at run time, and the order called the entry's virtual getter: some
//   1,400 indirect calls for 200 entries. The goods entry is now `final` and each sort takes a
//   lambda over the inline order, so both inline: 2.0× to 2.2×. The baseline is unchanged.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "PvpShopManager.h"
#include "TableCatalogue.h"
#include "message.pb.h"
#include "shopmain.pb.h"

namespace {

constexpr uint32_t kGoods = 200;

bool loadShopTable(benchmark::State& state) {
    pb::shopmain rows;
    for (uint32_t id = 1; id <= kGoods; ++id) {
        pb::shopmain_main* row = rows.add_datas();
        row->set_tbxid(id);
        row->set_itemid(std::to_string(1000 + id));
        row->set_itemnum(1 + id % 5);
        row->set_price(10 * id);
        row->set_coinid(4);
        row->set_rankneed(id * 37 % 500);
    }
    return ZovBench::loadCompleteTable(state, tbx::shopmain(), rows);
}

msg::PvpShopInfo rankRewards() {
    msg::PvpShopInfo info;
    info.set_shop_type(PvpShopManager::kArenaRankRewards);
    for (uint32_t i = 0; i < kGoods; ++i) {
        msg::ShopGoods* goods = info.add_itemdata();
        goods->set_tmpid(90000 + i);
        goods->set_itemid(1 + (i * 71) % kGoods);  // rows in no order
        goods->set_selled(i % 2 == 0);
    }
    return info;
}

void BM_RankRewardsReply_Ratio(benchmark::State& state) {
    if (!loadShopTable(state)) {
        return;
    }
    const msg::PvpShopInfo info = rankRewards();
    PvpShopManager* store = PvpShopManager::instance();
    msg::PvpShopInfo copy;
    ZovBench::timeRatio(
        state, "store/copy", [&] { store->updateData(info); },
        [&] {
            copy = info;
            benchmark::DoNotOptimize(copy);
        });
    if (store->getShopItemNum() != static_cast<int>(kGoods)) {
        state.SkipWithError("the store did not take the reply");
    }
    PvpShopManager::destroy();
}
BENCHMARK(BM_RankRewardsReply_Ratio);

}  // namespace
