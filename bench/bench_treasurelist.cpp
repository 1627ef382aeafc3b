// The treasure list's browsing reload (the bag's 500 treasures sorted for
// showing and the table's visible rows redrawn from their layouts) against
// sortForShowEquip alone over the same treasures, in the same run. The
// figure is the counter "reload/sort" of BM_TreasureListReload_Ratio (goal:
// at most 4).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `reload/sort` (`BM_TreasureListReload_Ratio`): baseline `sortForShowEquip` alone over the same
//   500 treasures, against the treasure list's browsing reload (sorted, the visible rows redrawn
//   from their layouts); goal ≤ 4; last run 1.44–1.56 (Release, medians of three, three runs).
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "ChoosePasscellInLayer.h"
#include "EquipmentPanel.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "Package.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"

namespace {

constexpr uint32_t kTreasures = 500;
constexpr uint32_t kFirstId = 7000;

// 500 treasures of the three places and five qualities, a third of them worn.
bool loadTreasures(benchmark::State& state) {
    pb::itemlistdata items;
    pb::equipmentdata equips;
    for (uint32_t id = kFirstId; id < kFirstId + kTreasures; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_id(id), row->set_type(Package::kTreasureType),
            row->set_addmax(1), row->set_level(1 + id % 5), row->set_biaoqian(3), row->set_name("宝物");
        pb::equipmentdata_equipment* equip = equips.add_datas();
        equip->set_tbxid(id), equip->set_equip_place(1 + id % 3), equip->set_equip_atk(10.0f + id % 7),
            equip->set_equip_level_max(40);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items) ||
        !ZovBench::loadCompleteTable(state, tbx::equipmentdata(), equips)) {
        return false;
    }
    for (uint32_t id = kFirstId; id < kFirstId + kTreasures; ++id) {
        msg::t_Object object;
        object.set_thisid(id), object.set_baseid(id), object.set_num(1);
        object.set_ownerid(id % 3 == 0 ? 1001 : 0);
        object.mutable_equipdata()->set_equipid(id);
        object.mutable_equipdata()->set_equiplevel(id % 10);
        object.mutable_equipdata()->set_equipmaxlevel(40);
        Package::instance()->updateObject(object);
    }
    return true;
}

void BM_TreasureListReload_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(EquipmentPanel::msClassTypeName, new EquipmentPanel::Loader(), "EquipmentList",
                            "");
    registry->registCreator(SingleItemPanel::msClassTypeName, new SingleItemPanel::Loader(),
                            "SingleItemPanel", "");
    registry->registCreator(ChoosePasscellInLayer::msClassTypeName, new ChoosePasscellInLayer::Loader(),
                            "ChoosePassCellin", "");
    registry->registCreator(HeroHeader::msClassTypeName, new HeroHeader::Loader(), "HeroHeader", "");
    Package::destroy();
    if (!loadTreasures(state)) {
        return;
    }
    Package* bag = Package::instance();
    bag->setEquipPanelType(EQUIP_FUN_BROWSE);
    bag->sortForShowEquip();
    EquipmentPanel* list = GuiManager::createPanelOnly<EquipmentPanel>();
    if (list == nullptr) {
        state.SkipWithError("the layout \"EquipmentList\" does not build");
        return;
    }
    list->retain();
    list->refreshTableView();
    if (list->getTableView() == nullptr ||
        list->numberOfCellsInTableView(list->getTableView()) != kTreasures) {
        state.SkipWithError("the list does not show the 500 treasures");
        list->release();
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(
        state, "reload/sort",
        [list, bag] {
            bag->sortForShowEquip();
            list->refreshTableView();
        },
        [bag] { bag->sortForShowEquip(); });
    list->release();
    engine::AutoreleasePool::getCurrent()->clear();
    Package::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_TreasureListReload_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
