// The equipment resolve list's build (the unworn pieces gathered from the
// store and ordered by grade, level, base id and unique id) over 1,000
// unworn pieces, against a std::sort of the same ids by keys computed
// beforehand, in the same run. The figure is the counter "build/sort" of
// BM_RecoverListBuild_Ratio (goal: at most 3).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `build/sort` (`BM_RecoverListBuild_Ratio`): baseline a `std::sort` of the same 1,000 unworn
//   pieces by keys computed beforehand (grade, level, base id, unique id), from the store's order,
//   against the equipment resolve list's build (`RecoverEquipResolve::getEquipList`: the store's
//   unworn pieces gathered, one bag look-up each for the keys, sorted); goal ≤ 3; last run 2.09,
//   2.35 and 2.69 (three runs, Release, at load 40 from other builds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "GuiManager.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "RecoverEquipResolve.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"

namespace {

constexpr uint32_t kPieces = 1000;
constexpr uint32_t kFirstId = 1000;
constexpr uint32_t kKinds = 40;  // item rows the pieces share

struct Keyed {
    uint32_t grade;
    uint32_t level;
    uint32_t baseId;
    uint64_t thisId;
};

// 1,000 unworn pieces of 40 kinds over four grades, levels 0 to 29.
bool loadPieces(benchmark::State& state, std::vector<Keyed>& keyed) {
    pb::itemlistdata items;
    pb::itemlistNewEquip equips;
    for (uint32_t kind = 0; kind < kKinds; ++kind) {
        const uint32_t id = 8000 + kind;
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_id(id), row->set_type(NewEquipManager::kEquipType),
            row->set_addmax(1), row->set_level(1 + kind % 4), row->set_name("装备");
        pb::itemlistNewEquip_NewEquip* equip = equips.add_datas();
        equip->set_tbxid(id), equip->set_ne_type(kind % 4), equip->set_ne_class(kind % 5);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistNewEquip(), equips)) {
        return false;
    }
    for (uint32_t i = 0; i < kPieces; ++i) {
        const uint32_t kind = (i * 7) % kKinds;
        msg::t_Object object;
        object.set_thisid(kFirstId + i), object.set_baseid(8000 + kind), object.set_num(1);
        object.set_newequiplv((i * 13) % 30);
        Package::instance()->updateObject(object);
        keyed.push_back({1 + kind % 4, (i * 13) % 30, 8000 + kind, kFirstId + i});
    }
    return true;
}

void BM_RecoverListBuild_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(RecoverEquipResolve::msClassTypeName, new RecoverEquipResolve::Loader(),
                            "HuishouNE", "");
    Package::destroy();
    NewEquipManager::destroy();
    std::vector<Keyed> keyed;
    if (!loadPieces(state, keyed)) {
        return;
    }
    RecoverEquipResolve* resolve = GuiManager::createPanelOnly<RecoverEquipResolve>();
    if (resolve == nullptr) {
        state.SkipWithError("the layout \"HuishouNE\" does not build");
        return;
    }
    resolve->retain();
    resolve->getEquipList();
    if (resolve->getEquipIds().size() != kPieces) {
        state.SkipWithError("the list does not hold the 1,000 pieces");
        resolve->release();
        return;
    }
    // The baseline starts from the store's order, as the list does.
    std::vector<Keyed> inStoreOrder;
    for (uint64_t id : NewEquipManager::instance()->getEquipRecoverList()) {
        inStoreOrder.push_back(keyed[id - kFirstId]);
    }
    engine::AutoreleasePool::getCurrent()->clear();
    std::vector<Keyed> work;
    std::vector<uint64_t> ids;
    ZovBench::timeRatio(
        state, "build/sort", [resolve] { resolve->getEquipList(); },
        [&] {
            work = inStoreOrder;
            std::sort(work.begin(), work.end(), [](const Keyed& x, const Keyed& y) {
                return std::tie(x.grade, x.level, y.baseId, y.thisId) <
                       std::tie(y.grade, y.level, x.baseId, x.thisId);
            });
            ids.clear();
            for (const Keyed& k : work) {
                ids.push_back(k.thisId);
            }
            benchmark::DoNotOptimize(ids.data());
        });
    resolve->release();
    engine::AutoreleasePool::getCurrent()->clear();
    NewEquipManager::destroy();
    Package::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_RecoverListBuild_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
