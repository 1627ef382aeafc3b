// The hero details drawing one card (HeroInfoPanel::updateBaseInfo, the
// card-id form: red points, the drawing with its portrait, direction arrows
// and bond page, the three treasure slots and six gear cells, the swipe
// arrows) 200 times, against 200 bare reads of the layout "HeroInfo" in the
// same run (the default node loaders and the panel's own for the root). The figure is
// the counter "draw/read" of BM_HeroInfoDraw_Ratio (goal: at most 1.5).
//
// The world is a player's: the features open, the sample set's bond rows
// and its scripts (the tutorial's entry points the drawing raises), the
// pictures in the frame cache, the arrows' picture batch and the sample
// set's sheet of the layouts' button and window frames there. A picture
// either side asks for and the cache lacks stops the benchmark.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `draw/read` after the layout named its window's and its twelve buttons' placeholder frames
//   (26b3b8bd): 0.07 in the README's run (0.063 and 0.065 in two more), the drawing's work unchanged.
//   The frame cache here lacked those frames, so each bare read asked for thirteen missing pictures,
//   each probed on the disk ("images/placeholder_btn_100x50.png" and the like) and logged twice
//   ("texture … not found", "layout: picture … not found"; some 73,000 lines in one run): the
//   baseline timed the probes and the log, 46 ms an iteration against 10 ms now. The benchmark now
//   loads the sample set's placeholder sheet and stops when the drawing of any of its eight cards or
//   the bare read asks for a picture the cache lacks: 0.37–0.41 (median 0.40 of five runs, Release,
//   at load 1). The rest of the fall from 0.45 is the read's own new work, the window's nine-slice
//   background and the buttons' background frames: with the layout as it was before that commit as
//   the baseline, the same binary gave 0.43–0.46 in three runs against 0.38–0.40 for today's.
// - `draw/read` (`BM_HeroInfoDraw_Ratio`): baseline 200 reads of the layout "HeroInfo" from memory
//   by the default node loaders and the panel's own loader for the root (the whole layout built, its
//   members bound; checked before timing), against 200 drawings of an own card by the hero details
//   (`updateBaseInfo` with a card id: the red points, the drawing with its portrait figure, its
//   direction arrows and the bond page, the three treasure slots and six gear cells, the swipe
//   arrows) in a player's world: every feature open, the sample set's bond rows (`jiBan_data`) and
//   scripts (`script/guide.lua`), the sample heroes' figures, the pictures and the arrows' batch in
//   the frame cache (checked before timing: the drawn portrait carries its arrows; nothing is
//   logged); goal ≤ 1.5; last run 0.45 (0.43–0.46, median of five runs, Release, at load 18), met.
//   The baseline before read nothing: the default loaders lacked the root's class, so each read
//   stopped at the root ("no loader for the root class HeroInfoPanel") and the 9.7 below set the
//   drawing against a failed read; the drawing's world had no animation manager either, so no
//   figure, swipe arrow or glow was ever made. With the read and the world mended the drawing gave
//   0.55–0.57 (median 0.55 of five runs just before, at the same load); then a button state that
//   already shows the picture asked keeps its background (every drawing made ten new nine-slice
//   sprites for the same lock, tab and advancement pictures), and the drawing reads its hero row
//   once instead of three times: 0.45. In CPU samples then (`perf record --call-graph dwarf`, shares
//   of the whole run) the drawing is some 26 %: the portrait 11 % (the figure's layout read 6 %, its
//   direction arrows 4 %), the gear and treasure slots 6 %, the skill, labels and texts the rest;
//   the reads are 54 % and the teardown of both sides' nodes 20 %. Before that: 9.7 (Release, one
//   run, load average 39), not met: a profile put about a third of the drawing in log writes of the
//   bench's bare world (no bond rows: "get relation info empty"; no scripts: the script events 27
//   and 40 name their missing functions).
#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "BenchPictures.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "CardAnimateKinds.h"
#include "EquipTipsCell.h"
#include "GuiManager.h"
#include "HeroInfoCells.h"
#include "HeroInfoPanel.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/lua/LuaEngine.h"
#include "engine/textures/SpriteFrameCache.h"
#include "itemlistquality.pb.h"
#include "jiBan_data.pb.h"
#include "relationInfoLayer.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr int kDraws = 200;
constexpr uint32_t kCards = 8;
constexpr uint32_t kFirstHero = 101;  // the sample set's heroes, whose bonds it has
// The sample set's hero figures (layouts under assets/layout/).
constexpr const char* kFigures[] = {"hero101", "hero103", "hero109"};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A table of the sample set, from its text.
template <class T, class Row>
bool loadSampleTable(benchmark::State& state, const tbx::table<T, Row>& table, const char* name) {
    T rows;
    const std::string text = fileText(std::string(ZOV_SAMPLE_SOURCE) + "tables/" + name + ".txt");
    // Columns left out are written with their defaults, as the sample's build does.
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    if (text.empty() || !parser.ParseFromString(text, &rows)) {
        state.SkipWithError((std::string("the sample table ") + name + " does not read").c_str());
        return false;
    }
    return ZovBench::loadCompleteTable(state, table, rows);
}

bool loadCards(benchmark::State& state) {
    pb::unitdata heroes;
    for (uint32_t id = kFirstHero; id < kFirstHero + kCards; ++id) {
        pb::unitdata_data* row = heroes.add_datas();
        row->set_tbxid(id), row->set_id(id), row->set_name("武将"), row->set_quality(1 + id % 5),
            row->set_artres(kFigures[id % 3]), row->set_nationality(id % 4), row->set_naturalgift(10 + id),
            row->set_updateskill("1,1;3,2"), row->set_actiontype(10101010);
    }
    pb::itemlistquality qualities;
    for (uint32_t id = 1; id <= 6; ++id) {
        pb::itemlistquality_quality* row = qualities.add_datas();
        row->set_tbxid(id), row->set_id(id), row->set_txtcolour("255:255:255");
    }
    pb::skillbody skills;
    for (uint32_t id = 1; id <= 2; ++id) {
        pb::skillbody_body* row = skills.add_datas();
        row->set_tbxid(id), row->set_id(id), row->set_desc("技能"), row->set_angercost(40);
    }
    if (!ZovBench::loadCompleteTable(state, tbx::unitdata(), heroes) ||
        !ZovBench::loadCompleteTable(state, tbx::itemlistquality(), qualities) ||
        !ZovBench::loadCompleteTable(state, tbx::skillbody(), skills) ||
        !loadSampleTable(state, tbx::jiBan_data(), "jiBan_data")) {
        return false;
    }
    // The pictures are there, as in the game, so that no missing-picture
    // toast is timed; so are the layouts' button and window frames, whose
    // misses would time a disk probe and two log lines each on every read.
    if (!ZovBench::addBlankFrames(
            state,
            {"hero101_DT.png", "hero103_DT.png", "hero109_DT.png", "guojia_qun.png", "guojia_wei.png",
             "guojia_wu.png", "guojia_shu.png", "XQ_fuguan_an.png", "XQ_jiban_an.png", "XQ_shengxing.png",
             "XQ_shengji_an.png", "jinjie_putong.png", "jinjie_dis.png", "XQ_bingshu2.png",
             "trea_bingshu.png", "trea_zuoqi.png", "trea_shenbing.png", "XQ2_bingshu.png"}) ||
        !ZovBench::loadLayoutFrames(state, ZOV_SAMPLE_ROOT)) {
        return false;
    }
    Zov::RecordWriter out(15 + 230 * kCards);
    out.u16(11, 200).u16(13, static_cast<uint16_t>(kCards));
    for (uint32_t i = 0; i < kCards; ++i) {
        const size_t at = 15 + 230 * static_cast<size_t>(i);
        out.u64(at, 1000 + i).u32(at + 8, kFirstHero + i).u32(at + 28, 10 + i).u32(at + 70, i % 6);
    }
    if (!MonsterCardManager::instance()->initData(out.data().data(), out.size())) {
        state.SkipWithError("the cards do not load");
        return false;
    }
    return true;
}

// The player: its main record (every feature open: no unlock rows), its
// scripts, the arrows' pictures.
bool enterWorld(benchmark::State& state) {
    Cmd::CharacterMainData record{};
    record.charid = 1;
    record.level = 60;
    record.vipLevel = 3;
    SceneMainCharacter::instance()->SetMainData(&record);
    AnimateActionManager* animations = AnimateActionManager::instance();
    if (animations->getLoaderLibrary() == nullptr) {
        ui::addAnimateKinds(animations->kindMakers());
        card::addAnimateKinds(animations->kindMakers());
        animations->init();
    }
    engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_SAMPLE_SOURCE) + "data/");
    engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");
    if (engine::LuaEngine::getInstance()->executeString("require 'script.guide'") != 0) {
        state.SkipWithError("the sample scripts do not run");
        return false;
    }
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/jiantou-a.plist")) {
        state.SkipWithError("the arrows' pictures do not load");
        return false;
    }
    return true;
}

void BM_HeroInfoDraw_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(HeroInfoPanel::msClassTypeName, new HeroInfoPanel::Loader(), "HeroInfo", "");
    registry->registCreator(EquipTipsCell::msClassTypeName, new EquipTipsCell::Loader(), "EquipTipsCell", "");
    registry->registCreator(HeroInfoTreasureCell::msClassTypeName, new HeroInfoTreasureCell::Loader(),
                            "HeroInfoTreasureCell", "");
    registry->registCreator(HeroInfoEquipCell::msClassTypeName, new HeroInfoEquipCell::Loader(),
                            "HeroInfoEquipCell", "");
    registry->registCreator(relationInfoLayer::msClassTypeName, new relationInfoLayer::Loader(), "jiBanDes",
                            "");
    MonsterCardManager::destroy();
    if (!enterWorld(state)) {
        return;
    }
    if (!loadCards(state)) {
        return;
    }
    const auto bonds = std::make_unique<RelationData>();
    const std::string layout = fileText(std::string(ZOV_LAYOUT_ROOT) + "layout/HeroInfo.ccbi");
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->retain();
    // The bare read builds the whole layout: the root by the panel's own
    // loader (its members bound, nothing made past the layout), as the panel
    // registry reads it.
    library->registerNodeLoader(HeroInfoPanel::msClassTypeName, HeroInfoPanel::Loader::loader());
    // Both sides once, each card drawn (the swipe list and the first voice
    // come with the first), with every picture they ask for found.
    HeroInfoPanel* panel = nullptr;
    bool read = false;
    static std::string missing;
    missing = ZovBench::missingPicture([&] {
        panel = GuiManager::createPanelOnly<HeroInfoPanel>();
        if (panel != nullptr && panel->getGearCell(0) != nullptr && panel->getTreasureCell(0) != nullptr) {
            panel->retain();
            for (uint32_t i = 0; i < kCards; ++i) {
                panel->updateBaseInfo(1000 + i, false);
            }
        } else {
            panel = nullptr;
        }
        read = !layout.empty() && engine::LayoutReader::create(library)->readNodeGraphFromData(
                                      layout.data(), layout.size()) != nullptr;
    });
    const auto portraitArrows = [panel] {
        const AnimateNode* figure = panel->getPortraitNode();
        return figure != nullptr && figure->getChildByTag(999) != nullptr;
    };
    const char* fault = panel == nullptr    ? "the hero details do not build from their layout"
                        : !read             ? "the bare read of the layout fails"
                        : !portraitArrows() ? "the drawn portrait has no arrows"
                        : !missing.empty()  ? missing.c_str()
                                            : nullptr;
    if (fault != nullptr) {
        state.SkipWithError(fault);
        library->release();
        if (panel != nullptr) {
            panel->release();
        }
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(
        state, "draw/read",
        [panel] {
            for (int i = 0; i < kDraws; ++i) {
                panel->updateBaseInfo(1000 + static_cast<uint64_t>(i) % kCards, false);
            }
            engine::AutoreleasePool::getCurrent()->clear();
        },
        [library, &layout] {
            for (int i = 0; i < kDraws; ++i) {
                engine::LayoutReader* reader = engine::LayoutReader::create(library);
                benchmark::DoNotOptimize(reader->readNodeGraphFromData(layout.data(), layout.size()));
            }
            engine::AutoreleasePool::getCurrent()->clear();
        });
    library->release();
    panel->release();
    engine::AutoreleasePool::getCurrent()->clear();
    MonsterCardManager::destroy();
    GuiManager::destroy();
}
BENCHMARK(BM_HeroInfoDraw_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
