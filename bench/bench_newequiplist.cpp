// The new-equipment list's reload in its show use (the bag's 400 pieces
// gathered again, sorted for showing and the table's visible rows redrawn
// from their layout) against sortForShowList alone over the same pieces, in
// the same run. The figure is the counter "reload/sort" of
// BM_ShowListReload_Ratio (goal: at most 4). The rows' button frames and the
// layouts' button and window frames are in the frame cache (the sample set's
// sheet), and a picture the first reload asks for and the cache lacks stops
// the benchmark.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `reload/sort` with the frames loaded: 1.60–1.65 (eight runs, median 1.62, Release, at load 1 to
//   14), met. The README's 1.86 timed each visible row's asking for its two button frames,
//   "huang_s_putong.png" and "huang_s_liang.png", which this benchmark's cache lacked: two log lines
//   ("sprite frame … not found") per row redrawn, 4,830 in a short run. How much that cost hung on
//   where standard error went: 1.69–1.70 with it thrown away, 2.47 with it read through a pipe.
// - `reload/sort` (`BM_ShowListReload_Ratio`): baseline `sortForShowList` alone over the same 400
//   pieces, against the list's show reload (ids gathered, sorted, the visible rows redrawn from
//   their layout); goal ≤ 4; last run 1.91–1.95.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchPictures.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "NewEquipList.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"

namespace {

constexpr uint32_t kPieces = 400;
constexpr uint32_t kFirstId = 1000;

// 400 pieces of every slot and five grades, half of them worn.
bool loadPieces(benchmark::State& state) {
    pb::itemlistdata items;
    pb::itemlistNewEquip equips;
    for (uint32_t id = kFirstId; id < kFirstId + kPieces; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_id(id), row->set_type(NewEquipManager::kEquipType),
            row->set_addmax(1), row->set_level(2 + id % 3), row->set_name("装备");
        pb::itemlistNewEquip_NewEquip* equip = equips.add_datas();
        equip->set_tbxid(id), equip->set_ne_type(id % 4), equip->set_ne_class(id % 5),
            equip->set_ne_atk(10 + id % 7);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistNewEquip(), equips)) {
        return false;
    }
    for (uint32_t id = kFirstId; id < kFirstId + kPieces; ++id) {
        msg::t_Object object;
        object.set_thisid(id), object.set_baseid(id), object.set_num(1);
        object.set_ne_ownerid(id % 2 == 0 ? 7001 : 0), object.set_newequiplv(id % 30);
        Package::instance()->updateObject(object);
    }
    // The rows' button frames and the layouts' button and window frames are
    // there, as in the game: a missing one would time a disk probe and its log.
    return ZovBench::loadLayoutFrames(state, ZOV_SAMPLE_ROOT);
}

void BM_ShowListReload_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(NewEquipList::msClassTypeName, new NewEquipList::Loader(), "NewEquipList", "");
    registry->registCreator(NewEquipListCell::msClassTypeName, new NewEquipListCell::Loader(),
                            "NewEquipListCell", "");
    registry->registCreator(HeroHeader::msClassTypeName, new HeroHeader::Loader(), "HeroHeader", "");
    Package::destroy();
    NewEquipManager::destroy();
    if (!loadPieces(state)) {
        return;
    }
    NewEquipManager* store = NewEquipManager::instance();
    store->setPanelUsage(NEWEQUIP_SHOW);
    NewEquipList* list = GuiManager::createPanelOnly<NewEquipList>();
    if (list == nullptr) {
        state.SkipWithError("the layout \"NewEquipList\" does not build");
        return;
    }
    list->retain();
    static std::string missing;
    missing = ZovBench::missingPicture([list] { list->refreshTableView(); });
    if (list->getTableView() == nullptr || store->getNumInList() != static_cast<int32_t>(kPieces) ||
        !missing.empty()) {
        state.SkipWithError(missing.empty() ? "the list does not show the 400 pieces" : missing.c_str());
        list->release();
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(
        state, "reload/sort", [list] { list->refreshTableView(); }, [store] { store->sortForShowList(); });
    list->release();
    engine::AutoreleasePool::getCurrent()->clear();
    NewEquipManager::destroy();
    Package::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_ShowListReload_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
