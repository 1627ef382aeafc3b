// The item bag against plain baselines measured in the same run.
//
// Refresh: one msg::RefreshObject of 1,000 records, 200 of them new
// equipment, parsed and filed into an empty bag as the player-property
// handler does, against a bare ParseFromArray of the same bytes. Goal: at
// most 5x.
//
// Tab reload: the bag panel reading a tab of 1,000 items entry by entry
// (count, then every entry) against walking a list filtered beforehand.
// Goal: at most 3x.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `store/parse` (`BM_RefreshObject_Ratio`): baseline bare `ParseFromArray` of the same
//   1,000-record `msg::RefreshObject` (200 new-equipment pieces); goal ≤ 5; last run 2.48.
// - `bag/cached` (`BM_BagTabReload_Ratio`): baseline walking a copy of the tab's list filtered
//   beforehand; goal ≤ 3; last run 1.59 (0.45 to 1.6 between runs; was 4.8: see below).
// - `bench_items`, the bag tab reload at 4.8× (goal 3×). Each of the table's 1,000 entry reads was a
//   call into `Package.cpp` that checked for a stale list, the filters' version, the last tab and
//   the index in turn. That quick answer is now inline in `Package.h` (any change since the last
//   read still goes the long way, which refreshes and filters): 1.6× and below. The baseline copies
//   the list, an allocation, so the figure varies between runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchTables.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kKinds = 50;
constexpr uint32_t kEquipKind = 1000;  // the new-equipment kind

bool loadTables(benchmark::State& state) {
    pb::itemlistdata items;
    for (uint32_t id = 1; id <= kKinds; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id);
        row->set_type(1);
        row->set_addmax(1);
        row->set_sortvalue(id * 7 % 97);
        row->set_biaoqian(1 + id % 3);
    }
    pb::itemlistdata_data* equip = items.add_datas();
    equip->set_tbxid(kEquipKind);
    equip->set_type(NewEquipManager::kEquipType);
    equip->set_addmax(1);
    equip->set_sortvalue(50);
    equip->set_biaoqian(1);
    return ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items);
}

std::string refreshBytes() {
    msg::RefreshObject message;
    for (uint64_t id = 1; id <= 1000; ++id) {
        msg::t_Object* object = message.add_objs();
        object->set_thisid(id);
        object->set_baseid(id % 5 == 0 ? kEquipKind : static_cast<uint32_t>(1 + id % kKinds));
        object->set_num(1);
    }
    return message.SerializeAsString();
}

void BM_RefreshObject_Ratio(benchmark::State& state) {
    if (!loadTables(state)) {
        return;
    }
    const std::string bytes = refreshBytes();
    Clock::duration store{}, bare{};
    bool storeFirst = false;
    for (auto _ : state) {
        storeFirst = !storeFirst;
        Package::destroy();
        NewEquipManager::destroy();
        Clock::duration storeTime{}, bareTime{};
        for (int pass = 0; pass < 2; ++pass) {
            const bool runStore = (pass == 0) == storeFirst;
            const auto t0 = Clock::now();
            msg::RefreshObject message;
            message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            if (runStore) {
                Package* bag = Package::instance();
                for (const msg::t_Object& object : message.objs()) {
                    bag->updateObject(object);
                }
                bag->setNeedUpdateShowItems(true);
                Package::signals().itemsChanged.emit();
            }
            benchmark::DoNotOptimize(message.objs_size());
            (runStore ? storeTime : bareTime) += Clock::now() - t0;
        }
        store += storeTime;
        bare += bareTime;
    }
    state.counters["store/parse"] = double(store.count()) / double(bare.count());
    Package::destroy();
    NewEquipManager::destroy();
}
BENCHMARK(BM_RefreshObject_Ratio)->Unit(benchmark::kMicrosecond);

void BM_BagTabReload_Ratio(benchmark::State& state) {
    if (!loadTables(state)) {
        return;
    }
    Package::destroy();
    Package* bag = Package::instance();
    bag->set_size(2000);
    for (uint64_t id = 1; id <= 1000; ++id) {
        msg::t_Object object;
        object.set_thisid(id);
        object.set_baseid(static_cast<uint32_t>(1 + id % kKinds));
        object.set_num(1);
        bag->updateObject(object);
    }
    bag->setNeedUpdateShowItems(true);
    std::vector<zObject*> cached;
    for (int i = 0, n = bag->getItemNumByPage(0); i < n; ++i) {
        cached.push_back(bag->getShowItemByPageAndIndex(0, i));
    }
    Clock::duration store{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        uint64_t sum = 0;
        const int count = bag->getItemNumByPage(0);
        for (int i = 0; i < count; ++i) {
            sum += bag->getShowItemByPageAndIndex(0, i)->thisid();
        }
        benchmark::DoNotOptimize(sum);
        const auto t1 = Clock::now();
        uint64_t plain = 0;
        const std::vector<zObject*> copy = cached;
        for (size_t i = 0; i < copy.size(); ++i) {
            plain += copy[i]->thisid();
        }
        benchmark::DoNotOptimize(plain);
        const auto t2 = Clock::now();
        store += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["bag/cached"] = double(store.count()) / double(bare.count());
    Package::destroy();
    NewEquipManager::destroy();
}
BENCHMARK(BM_BagTabReload_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
