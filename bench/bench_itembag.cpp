// The item bag's tab reload over 1,000 stacks: the open bag's reload with
// its visible rows built anew from the layout "SingleItemPanel" (the list's
// reusable cells dropped first, so each cell in view gets a new slide-in
// wrapper and row, as a list just made does) against the same reload with
// the rows reused (the open bag's refreshTableView), in the same run. Both
// fill every visible row from its stack alike. The figure is the counter
// "built/reused" of BM_BagRowsBuilt_Ratio (goal: at most 3). Every picture
// the rows name is in the frame cache (the stacks' own and the sample set's
// sheet of the layouts' button and window frames), as in the game; a picture
// the engine reports missing while the rows are checked stops the benchmark.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `built/reused` after the layouts' titled buttons named their button frames: 3.93, 4.04 and 4.01
//   in three runs (4.29–4.71 here, at load 8), against 2.35–2.51 before. Where the built side's time
//   went (`perf record -g`, 20,000 samples): not to the buttons' backgrounds but to the frames' being
//   missing from this benchmark's cache: each "SingleItemPanel" row's four buttons asked for
//   "placeholder_btn_100x44.png", which the cache and the index did not know, so each probed the
//   disk for "images/placeholder_btn_100x44.png" (`fstatat`, `open`: 4 % of the samples) and wrote
//   two lines to the log ("texture … not found", "layout: picture … not found": the pipe's write
//   10 %), 456 of each in a short run. The game has those frames (the sample set's placeholder
//   sheet, as real art has its own), so the benchmark now loads that sheet and refuses to time a
//   missing picture: 2.52–2.65 (five runs, Release, at load 5 to 8), met; the buttons' nine-slice
//   backgrounds are one node each that cuts its slices only when drawn, so building them costs a
//   node and a frame lookup per state, no more; the reused side is unchanged (no product code moved).
// - `built/reused` (`BM_BagRowsBuilt_Ratio`): baseline the open bag's tab reload of 1,000 stacks
//   with its rows reused, against the same bag's reload with the list's reusable cells dropped
//   first, so that every visible row (six) gets a new slide-in wrapper and a row built from
//   "SingleItemPanel" with its icon "HeroHeader", filled alike (checked before timing: each visible
//   row new, showing the stack of its index; the stacks' pictures in the frame cache, as in the
//   game, so no missing-picture log is timed); goal ≤ 3; last run 2.38–2.59 (median 2.51 of five
//   runs, Release, at load 14), against 2.86–3.08 (median 2.94) for main, run alternately with it:
//   met; at load 23 (seven other builds running, wall time well above CPU time) 2.09–3.40 (median
//   2.37) against main's 2.68–3.14 (median 2.98), and with `--benchmark_min_time=2` 2.32–2.60
//   (median 2.44) against 2.79–3.08 (median 2.91). All of it work of the built side: a node's memory
//   comes from a free list of its size class on the thread that frees it (`Node::operator
//   new`/`delete`, 16-byte classes up to 1 KiB, 1 MiB kept per thread, the heap itself in ASan
//   builds), so the rows' nodes (250–550 bytes, past what the heap's per-thread cache keeps) skip
//   glibc's small-bin path and its consolidation: allocator samples went from 13.4 % to 8.0 % of the
//   run (1.8 % of what is left is `Package::tabList`'s list growth, on both sides), 2.74–2.77
//   against main's 2.90–3.05 for that alone; the loader library keeps a withdrawn name's entry with
//   no loader, so the registry's offer and withdrawal of a panel's loaders around each read make and
//   free no map entry and keep its recent answers; the layout reader tells sub-file nodes, member,
//   selector and callback targets and selector kinds apart once, in the digest, instead of by string
//   compares per node built, and remembers its hook interfaces' cross casts (assigner, resolver,
//   node-loaded listener) per class and place of the part cast from, so a panel's class hierarchy is
//   walked once, not per read. `bench_chaptermap` went to 3.39–3.45 (median 3.43) from main's
//   3.64–3.77 (median 3.71) and `bench_cardbag` stayed 1.36–1.39 (median 1.38) against main's
//   1.33–1.38 (median 1.37), each five alternate runs at load 13 (at load 23 cardbag read 1.45
//   against 1.40: its timed loop makes, frees and reads nothing changed here). Before that:
//   3.05–3.07 (median 3.06 of five runs, Release, at load under 1) on the tree that also holds the
//   chapter map's prepared track sets and the table view's kept cells, against 2.86–2.99 (median
//   2.89) for the item bag's own branch below, run alternately with it, not met: those two made work
//   both sides do cheaper (the slide-in's sequence, the table's layout step), and a cut in shared
//   work raises this ratio; in nine further runs 2.90–3.08 (median 3.02). The branch alone:
//   2.79–2.94 (median 2.92 of five runs, Release, at load 12), against 3.55–3.70 (median 3.56) for
//   main, run alternately with it. Before this, the member tables' lookup by name length and their
//   typeid fast path for a node of exactly the member's class gave 3.46–3.68 (median 3.55) against
//   main's 3.45–3.72 (median 3.66), within noise. Then, all work of the built side, each step's
//   median of five against the member tables' tree run alternately with it (3.5–3.6 there): a label
//   that stays empty owns no line list (its one line is made when asked for), a held label skips the
//   default strings' copies, loader property names are told apart in place (no strlen) and a loader
//   library answers recently asked classes with one name compare (3.30, at load 22); a label laid
//   out like one before takes its lines and size with the shared picture, no wrap and no measure
//   (3.26); state names compared in place ("backgroundSpriteFrame" was one heap string per property)
//   and a node's child list starting with room for four, the one change in `engine/nodes` (3.20);
//   sprites and labels taking the textured program without a key lookup and a control button storing
//   no default title colour (3.04); the bag's reload and a row scrolled in reading their three
//   layouts per row in one `FileUtils::ReadBatch`, the change watch asked once per reload instead of
//   once per read, 3.4 % of the run before (2.92). `bench_chaptermap` went 4.33–4.41 to 4.20–4.23
//   over the same changes. Left: the layout reader's own string compares and its targets' cross
//   casts, `Node::cleanup`'s walk, the rows' allocation and freeing. Before that: 3.57–3.73 (median
//   3.68 of five runs, Release, at load 4 to 5), against 3.42–3.57 (median 3.53) for the tree just
//   before, run alternately with it, not met: the nodes' teardown of the chapter map's section made
//   both sides faster, the reused one more (the reused reload also takes its rows out of the table,
//   cleans them up and enters them again), so the ratio rose: from the medians of eight repetitions
//   of each, the reused side went from 0.1175 to 0.1139 ms (3 %), the built side from 0.415 to 0.410
//   ms (1.3 %). What the built side adds in its teardown is nearly all freeing. Before that:
//   3.36–3.61 (median 3.43; medians of five alternate runs, Release, at load 15 to 19), against
//   3.64–3.95 (median 3.73) for the tree just before, run alternately with it, not met: read labels
//   and control buttons are now made with their layout held and lay out once, when their properties
//   are set (a label was laid out twice: when made and at its first property after the text ones),
//   and the label, sprite and button loaders find property names by length. In CPU samples then,
//   building the rows from the layout is 43 % of the run: allocation 7 %, member binding 5 % (the
//   panels' binders' name compares and casts), the kept file's change watch 3 %, label making 4 %
//   and their one layout 4 %, the loader lookup 2 %, sprite and button making 2 % each; the rows'
//   teardown (freeing, and the cleanup walk) 11 %; `sortForBag` (both sides) 26 %. Before that:
//   3.6–4.3 in most of 25 runs (3.0 to 6.0, Release, at load 20 to 27), not met; 4.4–4.5 at the
//   start of that session (load 6 to 8), with each node's property types, parsed values and tracks
//   kept per loader, shared keyframe lists and the other steps of the chapter map's row below; in
//   CPU samples, the layout reads per bag sort (the same work on both sides) fell from 2.28 to 1.74.
//   Before that: 4.4–4.6 (Release, four runs at load 3 to 9); 8.2 in the same session just before
//   the layout reader built from digests (6.2–10.3, most runs 7.2–9.3, at load 29 to 39 before;
//   15.0–15.6 when each iteration built a whole bag as well, before kept file bytes, layouts and
//   label pictures). The layout reader now digests each kept document once (attribute and prop
//   texts, each parsed once per value type asked for, member names and targets, selectors,
//   sequences) and builds every read from that digest, with the hooks of each target looked up once
//   per read. As shares of the whole run (`perf record --call-graph dwarf`), the layout reads are
//   now 49 %: typed properties (`handleTyped`) 12 %, of which the loaders' `propertyType` map
//   lookups 6 %, member binding 4 %, label creation and relayout 7 %, allocation and node teardown
//   most of the rest; `sortForBag` (both sides) 23 % and `tbx::itemlistdata` 10 %. That per-loader
//   memo is now built (keyed on `NodeLoader::serial`, not on the library: the panel registry
//   registers and withdraws a panel's loaders around each read, so the library's table changes every
//   read while its loaders stay). A profile after it: the layout reads are 44 % of the run, nearly
//   all of it node making and property setting outside the reader (labels made and laid out 12 %,
//   control buttons 5 %, sprites 2 %, `addChild` 2 %, the panels' member binders 3 %); the reader's
//   own share is some 8 % (the library lookup 2 %, the build itself 3 %, the hooks' casts 1 %).
//   `sortForBag` is 25 % and `tbx::itemlistdata` 15 %: reaching 3 next is the bag's sort and its
//   item rows, then label making.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchPictures.h"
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
    // logging each missing one (which would time the log's output instead),
    // and so are the layouts' button and window frames.
    return ZovBench::addBlankFrames(state, {"dj.png", "dj_s.png", "q.png"}) &&
           ZovBench::loadLayoutFrames(state, ZOV_SAMPLE_ROOT);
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
    const char* fault = nullptr;
    static std::string missing;
    missing = ZovBench::missingPicture([&] { fault = checkRowsBuilt(bag, dropRows); });
    if (fault != nullptr || !missing.empty()) {
        state.SkipWithError(fault != nullptr ? fault : missing.c_str());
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
