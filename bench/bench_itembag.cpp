// The item bag's tab reload over 1,000 stacks: the open bag's reload with
// its visible rows built anew from the layout "SingleItemPanel" (the list's
// reusable cells dropped first, so each cell in view gets a new slide-in
// wrapper and row, as a list just made does) against the same reload with
// the rows reused (the open bag's refreshTableView), in the same run. Both
// fill every visible row from its stack alike. The figure is the counter
// "built/reused" of BM_BagRowsBuilt_Ratio (goal: at most 3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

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
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "zObject.h"

namespace {

constexpr uint32_t kStacks = 1000;
constexpr uint32_t kFirstId = 1000;

bool loadStacks(benchmark::State& state) {
    pb::itemlistdata items;
    for (uint32_t id = kFirstId; id < kFirstId + kStacks; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_id(id), row->set_type(1), row->set_addmax(999),
            row->set_level(1 + id % 5), row->set_biaoqian(1 + id % 4), row->set_sortvalue(id % 50),
            row->set_name("道具"), row->set_description("说明"), row->set_itempic("dj.png"),
            row->set_itempics("dj_s.png");
    }
    pb::itemlistquality qualities;
    for (uint32_t level = 1; level <= 5; ++level) {
        pb::itemlistquality_quality* quality = qualities.add_datas();
        quality->set_tbxid(level), quality->set_id(level), quality->set_framebig("q.png"),
            quality->set_framesmall("q.png");
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistquality(), qualities)) {
        return false;
    }
    for (uint32_t id = kFirstId; id < kFirstId + kStacks; ++id) {
        msg::t_Object object;
        object.set_thisid(id), object.set_baseid(id), object.set_num(1 + id % 20);
        Package::instance()->updateObject(object);
    }
    // As the bag's reply handler does after a batch of records.
    Package::instance()->setNeedUpdateShowItems(true);
    // The pictures are there, as in the game: the fill sets them instead of
    // logging each missing one (which would time the log's output instead).
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    if (!image->initWithRawData(rgba, 2, 2)) {
        image->release();
        state.SkipWithError("no picture for the frames");
        return false;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    for (const char* name : {"dj.png", "dj_s.png", "q.png"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    return true;
}

// Every visible row is a new one (the old rows are kept alive meanwhile, so
// a new row cannot take an old one's address) showing the stack of its
// index, as the reused rows do. The built side runs once here. Null when so.
template <class Drop>
const char* checkRowsBuilt(ItemBagPanel* bag, Drop drop) {
    engine::TableView* table = bag->getTableView();
    std::vector<SingleItemPanel*> before;
    for (engine::TableViewCell* cell : table->getCellsUsed()) {
        if (SingleItemPanel* row = ItemBagPanel::rowOf(cell)) {
            row->retain();
            before.push_back(row);
        }
    }
    drop();
    bag->refreshTableView();
    Package* store = Package::instance();
    const int n = store->getItemNumByPage(bag->getItemType());
    const char* fault =
        table->getCellsUsed().size() == before.size() ? nullptr : "the reload shows other rows";
    for (engine::TableViewCell* cell : table->getCellsUsed()) {
        SingleItemPanel* row = ItemBagPanel::rowOf(cell);
        const zObject* shown =
            store->getShowItemByPageAndIndex(bag->getItemType(), n - 1 - static_cast<int>(cell->getIdx()));
        if (row == nullptr || shown == nullptr || row->getItemId() != shown->thisid()) {
            fault = "a row built anew does not show the stack of its index";
        } else if (std::find(before.begin(), before.end(), row) != before.end()) {
            fault = "a row was reused where it should have been built";
        }
    }
    for (SingleItemPanel* row : before) {
        row->release();
    }
    engine::AutoreleasePool::getCurrent()->clear();
    return fault;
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
    engine::TableView* table = bag->getTableView();
    const size_t visible = table->getCellsUsed().size();
    if (visible == 0) {
        state.SkipWithError("the bag shows no rows");
        bag->release();
        return;
    }
    // Cells parked for reuse go, and the cells in view lose their wrapper
    // and row: the reload then builds every visible row anew.
    auto dropRows = [table] {
        while (table->dequeueCell() != nullptr) {
        }
        for (engine::TableViewCell* cell : table->getCellsUsed()) {
            cell->removeChildByTag(ItemBagPanel::kWrapperTag);
        }
    };
    if (const char* fault = checkRowsBuilt(bag, dropRows)) {
        state.SkipWithError(fault);
        bag->release();
        return;
    }
    ZovBench::timeRatio(
        state, "built/reused",
        [bag, &dropRows] {
            dropRows();
            bag->refreshTableView();
            engine::AutoreleasePool::getCurrent()->clear();
        },
        [bag] {
            bag->refreshTableView();
            engine::AutoreleasePool::getCurrent()->clear();
        });
    state.counters["rows"] = static_cast<double>(visible);
    bag->release();
    engine::AutoreleasePool::getCurrent()->clear();
    Package::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_BagRowsBuilt_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
