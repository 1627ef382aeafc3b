// The assistant generals' preview against the bond store's own effect walk,
// measured in the same run.
//
// Preview: LieutenantGenerals::refreshMainCard of a candidate over a line-up
// of 4 main heroes and 10 assistants among 200 bonds (two or three heroes of
// the first 20 each), its four slot cells redrawn from their layouts, against
// RelationData::getRelationEffect over the same line-up and candidate alone.
// The counter "preview/walk" (goal: at most 2). Before timing, the preview
// is checked to give the first position a bond. The heads' pictures are in
// the frame cache, so no missing-picture toast is timed.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `preview/walk` (`BM_LieutenantPreview_Ratio`): baseline `RelationData::getRelationEffect` over
//   the same line-up (4 main heroes and 10 assistants) and candidate, among 200 bonds, against the
//   assistant generals' preview `LieutenantGenerals::refreshMainCard` of that candidate with its
//   four slot cells redrawn from their layouts (checked before timing: the first position gets a
//   bond; the pictures in the frame cache); goal ≤ 2; last run 1.30 (1.30 to 1.30, median of five,
//   Release, at load 16).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "CardData.h"
#include "CardTeamManager.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LieutenantGenerals.h"
#include "LieutenantGeneralsCell.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

constexpr uint32_t kHeroes = 20;
constexpr uint64_t kFirstCard = 5000;
constexpr uint32_t kCandidate = 15;  // hero 15's card, neither main nor assistant

bool loadTables(benchmark::State& state) {
    pb::unitdata heroes;
    for (uint32_t id = 1; id <= kHeroes; ++id) {
        pb::unitdata_data* row = heroes.add_datas();
        row->set_tbxid(id), row->set_id(id), row->set_quality(3),
            row->set_artres("hero" + std::to_string(id));
        row->set_initattack(100), row->set_initdefence(80), row->set_initmaxhp(1000);
    }
    pb::unitquality qualities;
    auto* quality = qualities.add_datas();
    quality->set_tbxid(3), quality->set_frame("q3.png"), quality->set_frames("q3_s.png");
    pb::lieutenantGenerals_settings settings;
    auto* divisor = settings.add_datas();
    divisor->set_tbxid(1), divisor->set_jibanname("1.6");
    auto* full = settings.add_datas();
    full->set_tbxid(2), full->set_jibanname("0.05");
    pb::jiBan_data bonds;
    std::mt19937 rng(7);
    for (uint32_t id = 1; id <= 200; ++id) {
        auto* row = bonds.add_datas();
        row->set_tbxid(id), row->set_jibanid(id), row->set_jibanname("羁绊");
        std::string members = std::to_string(1 + rng() % kHeroes) + ";" + std::to_string(1 + rng() % kHeroes);
        if (id % 3 == 0) {
            members += ";" + std::to_string(1 + rng() % kHeroes);
        }
        if (id % 10 == 0) {
            members += ";" + std::to_string(kCandidate);
        }
        row->set_wujiangincluding(members);
        row->set_effect(
            R"([{"effect":"attack","basevalue":0.05,"addvalue":0.05},{"effect":"life","basevalue":0.1,"addvalue":0.02}])");
    }
    return ZovBench::loadCompleteTable(state, tbx::unitdata(), heroes) &&
           ZovBench::loadCompleteTable(state, tbx::unitquality(), qualities) &&
           ZovBench::loadCompleteTable(state, tbx::lieutenantGenerals_settings(), settings) &&
           ZovBench::loadCompleteTable(state, tbx::jiBan_data(), bonds);
}

// One card per hero (command 2003: capacity at 11, count at 13, records from 15).
std::vector<uint8_t> cardList() {
    Zov::RecordWriter out(15 + 230 * kHeroes);
    out.u16(11, 100).u16(13, static_cast<uint16_t>(kHeroes));
    for (uint32_t i = 0; i < kHeroes; ++i) {
        Cmd::CardData card;
        card.thisid = kFirstCard + i;
        card.baseid = i + 1;
        card.maxhp = 1000 + i;
        card.attack = 100 + i;
        card.defend = 80 + i;
        card.fightingCapacity = 1000 + 37 * i;
        card.write(out, 15 + 230 * i);
    }
    return out.take();
}

void addFrames() {
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    if (!image->initWithRawData(rgba, 2, 2)) {
        image->release();
        return;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    std::vector<std::string> names = {"q3.png", "q3_s.png"};
    for (uint32_t id = 1; id <= kHeroes; ++id) {
        names.push_back("hero" + std::to_string(id) + ".png");
    }
    for (const std::string& name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
}

void BM_LieutenantPreview_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(LieutenantGenerals::msClassTypeName, new LieutenantGenerals::Loader(),
                            "LieutenantGenerals", "");
    registry->registCreator(LieutenantGeneralsCell::msClassTypeName, new LieutenantGeneralsCell::Loader(),
                            "LieutenantGeneralsCell", "");
    registry->registCreator(HeroHeader::msClassTypeName, new HeroHeader::Loader(), "HeroHeader", "");
    auto finish = [] {
        engine::AutoreleasePool::getCurrent()->clear();
        MonsterCardManager::destroy();
        RelationData::destroy();
        GuiManager::destroy();
    };
    if (!loadTables(state)) {
        finish();
        return;
    }
    addFrames();
    RelationData::destroy();
    getRelationData();
    const std::vector<uint8_t> command = cardList();
    MonsterCardManager::instance()->initData(command.data(), command.size());
    CardTeamManager* teams = CardTeamManager::instance();
    std::vector<card::CardBaseInfo> mains, assists;
    for (uint64_t id = kFirstCard; id < kFirstCard + 4; ++id) {
        mains.push_back(teams->getCardBaseInfo(id));
    }
    std::vector<int> assistIds;
    for (uint64_t id = kFirstCard + 4; id < kFirstCard + 14; ++id) {
        assists.push_back(teams->getCardBaseInfo(id));
        assistIds.push_back(static_cast<int>(assists.back().baseid()));
    }
    const uint64_t candidateId = kFirstCard + kCandidate - 1;
    auto* panel = GuiManager::createPanelOnly<LieutenantGenerals>();
    if (panel == nullptr) {
        state.SkipWithError("the assistant generals are not built from their layout");
        finish();
        return;
    }
    panel->retain();
    panel->viewRelationWithData(mains, assists, assistIds);
    panel->refreshMainCard(candidateId);
    if (panel->getSlotCell(0) == nullptr || panel->getMainEffects()[0].count == 0) {
        state.SkipWithError("the preview gives the first position no bond");
        panel->release();
        finish();
        return;
    }
    std::vector<card::CardBaseInfo> others = mains;
    others.insert(others.end(), assists.begin(), assists.end());
    const std::vector<card::CardBaseInfo> candidate = {teams->getCardBaseInfo(candidateId)};
    RelationData* bonds = getRelationData();
    ZovBench::timeRatio(
        state, "preview/walk", [&] { panel->refreshMainCard(candidateId); },
        [&] {
            std::vector<RelationEffect> effects;
            bonds->getRelationEffect(others, candidate, effects);
            benchmark::DoNotOptimize(effects.data());
        });
    panel->release();
    finish();
}
BENCHMARK(BM_LieutenantPreview_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
