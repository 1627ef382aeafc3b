// The gear tips filled for each of a hero's six slots (setData: the slot read,
// the caption, name, count, level, description, attribute lines and icon from
// the layout "EquipTips") against six reads of the hero's six slot records
// (getXZBAllPosData), in the same run. The figure is the counter
// "fill/reads" of BM_GearTipsSixSlots_Ratio (goal: at most 20). Before
// timing, each slot is filled once and must show its own offer (wear,
// confirm, combine or ways) and its three attribute lines, with every
// picture found (the items', and the layouts' button and window frames from
// the sample set's sheet).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `fill/reads` 1.30 in the README's run, from 11.2–12.0: a true speed-up of the fill. The tips
//   still fill all six slots (checked now slot by slot), but a label set to a text drawn before in
//   the same way shares that picture instead of drawing it again (07874343, "a label drawn from the
//   same text, size, box, alignments, font and fill shares the picture already drawn"), and the six
//   slots' names, levels, descriptions and attribute lines repeat from fill to fill. Built at
//   782cf405 (where 11.2–12.0 was taken) the same benchmark gave 11.5–11.9 here, an iteration 70 µs:
//   the fill some 64 µs, most of it the labels' drawing (`Image::setPixel`, `LabelTTF::drawCells`
//   and the page faults of new pictures, over half the samples), the reads 5.4 µs. Now the fill is
//   8.3 µs and the reads 6.3 µs (not timed apart further; their rank list is cut by the shared
//   `tbx::listItems` since 7d3c359f, and that cut's `forEachToken`, its vector's growth and
//   `strtoll` are a fifth of today's samples); with the share switched off for a trial the ratio
//   went back to 10.3–10.7. With the layout's frames loaded (the buttons now have their
//   backgrounds) and the six slots checked: 1.39–1.42 (median 1.41 of five runs, Release, at load
//   1), met.
// - `fill/reads` (`BM_GearTipsSixSlots_Ratio`): baseline six `Package::getXZBAllPosData` reads of
//   the hero's slot records, against the gear tips (layout "EquipTips") filled for each of the
//   hero's six slots (`setData`: slot, caption, name, count, level, description, attribute lines,
//   icon; the pictures in the frame cache); goal ≤ 20; last run 11.2–12.0 (Release).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "CardData.h"
#include "CardItemQueries.h"
#include "EquipTips.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "itemlistNewZb.pb.h"
#include "itemlistZbType.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitzb.pb.h"

namespace {

constexpr uint64_t kCard = 1001;
constexpr uint32_t kHero = 101;
constexpr uint32_t kFirstItem = 501;
constexpr size_t kRecord = 230;

// Hero 101's six slot items (three stats each, the second and fourth held,
// the fifth combinable from two materials held) and one card wearing slot 1.
bool loadWorld(benchmark::State& state) {
    pb::itemlistdata items;
    pb::itemlistNewZb gear;
    for (uint32_t id = kFirstItem; id < kFirstItem + 8; ++id) {
        pb::itemlistdata_data* row = items.add_datas();
        row->set_tbxid(id), row->set_item_id(id), row->set_id(id), row->set_level(1), row->set_addmax(99);
        row->set_name("装备"), row->set_itempic("zb.png"), row->set_description("描述");
        pb::itemlistNewZb_NewZb* piece = gear.add_datas();
        piece->set_tbxid(id), piece->set_item_id(id), piece->set_zb_name("装备"), piece->set_zb_level(10);
        piece->set_zb_atk(10), piece->set_zb_def(20), piece->set_zb_hp(30);
    }
    gear.mutable_datas(4)->set_iscombine(1);
    gear.mutable_datas(4)->set_zb_part("507,1;508,2");
    pb::itemlistZbType slots;
    pb::itemlistZbType_ZbType* set = slots.add_datas();
    set->set_tbxid(1), set->set_zb_1(501), set->set_zb_2(502), set->set_zb_3(503), set->set_zb_4(504),
        set->set_zb_5(505), set->set_zb_6(506);
    pb::itemlistquality qualities;
    pb::itemlistquality_quality* quality = qualities.add_datas();
    quality->set_tbxid(1), quality->set_id(1), quality->set_framebig("q.png"),
        quality->set_framesmall("q.png");
    quality->set_txtcolour("255:255:255"), quality->set_miaobiancolour("0:0:0");
    pb::unitzb ranks;
    pb::unitzb_zb* rank = ranks.add_datas();
    rank->set_tbxid(kHero), rank->set_id(kHero), rank->set_zb_type("1");
    if (!ZovBench::loadCompleteTable(state, tbx::itemlistdata(), items) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistNewZb(), gear) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistZbType(), slots) ||
        !ZovBench::loadCompleteTable(state, tbx::unitzb(), ranks) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistquality(), qualities)) {
        return false;
    }
    Zov::RecordWriter list(15 + kRecord);
    list.u16(11, 50).u16(13, 1);
    list.u64(15, kCard).u32(15 + 8, kHero).u32(15 + 28, 30).u32(15 + 190, 1);
    const std::vector<uint8_t>& bytes = list.data();
    if (!MonsterCardManager::instance()->initData(bytes.data(), bytes.size())) {
        state.SkipWithError("the card list is refused");
        return false;
    }
    uint64_t thisId = 1;
    for (uint32_t id : {502u, 504u, 507u, 508u, 508u}) {
        msg::t_Object object;
        object.set_thisid(thisId++), object.set_baseid(id), object.set_num(1);
        Package::instance()->updateObject(object);
    }
    // The pictures are there, as in the game: no missing-picture logs in the
    // fill; so are the layouts' button and window frames.
    return ZovBench::addBlankFrames(state, {"zb.png", "q.png"}) &&
           ZovBench::loadLayoutFrames(state, ZOV_SAMPLE_ROOT);
}

// What each slot's tips offer, by the world above: slot 1 worn (confirm),
// 2 and 4 held (wear), 5 combinable from its held materials (combine), 3 and
// 6 neither (ways to get it).
constexpr EquipTips::ButtonMode kSlotModes[6] = {EquipTips::kConfirm, EquipTips::kWear,    EquipTips::kWays,
                                                 EquipTips::kWear,    EquipTips::kCombine, EquipTips::kWays};

void BM_GearTipsSixSlots_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(EquipTips::msClassTypeName, new EquipTips::Loader(), "EquipTips", "");
    registry->registCreator(HeroHeader::msClassTypeName, new HeroHeader::Loader(), "HeroHeader", "");
    item::setCardQueries(&cardItemQueries());
    Package::destroy();
    MonsterCardManager::destroy();
    if (!loadWorld(state)) {
        return;
    }
    // Every slot filled once, each showing its own offer and its three
    // attribute lines, with every picture found.
    EquipTips* tips = nullptr;
    const char* fault = nullptr;
    static std::string missing;
    missing = ZovBench::missingPicture([&] {
        tips = GuiManager::createPanelOnly<EquipTips>();
        if (tips == nullptr) {
            fault = "the layout \"EquipTips\" does not build";
            return;
        }
        tips->retain();
        for (int slot = 0; slot < 6 && fault == nullptr; ++slot) {
            tips->setData(slot, kCard, false);
            if (tips->getButtonMode() != kSlotModes[slot] || tips->getAttributeTexts().size() != 3) {
                fault = "the tips do not show each slot's offer";
            }
        }
    });
    if (fault != nullptr || !missing.empty()) {
        state.SkipWithError(fault != nullptr ? fault : missing.c_str());
        if (tips != nullptr) {
            tips->release();
        }
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    Package* bag = Package::instance();
    ZovBench::timeRatio(
        state, "fill/reads",
        [tips] {
            for (int slot = 0; slot < 6; ++slot) {
                tips->setData(slot, kCard, false);
            }
        },
        [bag] {
            for (int read = 0; read < 6; ++read) {
                benchmark::DoNotOptimize(bag->getXZBAllPosData(kCard));
            }
        });
    tips->release();
    engine::AutoreleasePool::getCurrent()->clear();
    item::setCardQueries(nullptr);
    MonsterCardManager::destroy();
    Package::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_GearTipsSixSlots_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
