// The item bag's tab reload over 1,000 stacks: the reload with its rows
// built anew from the layout "SingleItemPanel" (a bag just made, its list
// and the wrappers of the visible rows with it) against the same reload with
// the rows reused (the open bag's refreshTableView), in the same run. The
// figure is the counter "built/reused" of BM_BagRowsBuilt_Ratio (goal: at
// most 3).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "ChoosePasscellInLayer.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ItemBagPanel.h"
#include "Package.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "itemlistdata.pb.h"

namespace {

constexpr uint32_t kStacks = 1000;
constexpr uint32_t kFirstId = 1000;

bool loadStacks(benchmark::State& state) {
    pb::itemlistdata items;
    for (uint32_t id = kFirstId; id < kFirstId + kStacks; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_id(id), row->set_type(1), row->set_addmax(999),
            row->set_level(1 + id % 5), row->set_biaoqian(1 + id % 4), row->set_sortvalue(id % 50),
            row->set_name("道具"), row->set_description("说明");
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items)) {
        return false;
    }
    for (uint32_t id = kFirstId; id < kFirstId + kStacks; ++id) {
        msg::t_Object object;
        object.set_thisid(id), object.set_baseid(id), object.set_num(1 + id % 20);
        Package::instance()->updateObject(object);
    }
    // As the bag's reply handler does after a batch of records.
    Package::instance()->setNeedUpdateShowItems(true);
    return true;
}

void BM_BagRowsBuilt_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(ItemBagPanel::msClassTypeName, new ItemBagPanel::Loader(), "Bag", "");
    registry->registCreator(SingleItemPanel::msClassTypeName, new SingleItemPanel::Loader(),
                            "SingleItemPanel", "");
    registry->registCreator(ChoosePasscellInLayer::msClassTypeName, new ChoosePasscellInLayer::Loader(),
                            "ChoosePassCellin", "");
    registry->registCreator(HeroHeader::msClassTypeName, new HeroHeader::Loader(), "HeroHeader", "");
    Package::destroy();
    if (!loadStacks(state)) {
        return;
    }
    ItemBagPanel* bag = GuiManager::createPanelOnly<ItemBagPanel>();
    if (bag == nullptr) {
        state.SkipWithError("the layout \"Bag\" does not build");
        return;
    }
    bag->retain();
    bag->refreshTableView();
    if (bag->getTableView() == nullptr) {
        state.SkipWithError("the bag has no list");
        bag->release();
        return;
    }
    if (Package::instance()->getItemNumByPage(0) != static_cast<int>(kStacks)) {
        static std::string counted;
        counted = "the bag lists " + std::to_string(Package::instance()->getItemNumByPage(0)) +
                  " stacks, not 1,000";
        state.SkipWithError(counted.c_str());
        bag->release();
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(
        state, "built/reused",
        [] {
            ItemBagPanel* fresh = GuiManager::createPanelOnly<ItemBagPanel>();
            if (fresh != nullptr) {
                fresh->refreshTableView();
            }
            engine::AutoreleasePool::getCurrent()->clear();
        },
        [bag] { bag->refreshTableView(); });
    bag->release();
    engine::AutoreleasePool::getCurrent()->clear();
    Package::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_BagRowsBuilt_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
