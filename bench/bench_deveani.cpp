// The development result animation's per-frame step against bare bar updates,
// both measured in the same run.
//
// Subject: MonDeveAniPanel (built from the layout "cardLevelupFinish", on
// screen) plays a three-segment result (level 5 with 40 of 100 to level 7
// with 30, the levels needing 100, 200 and 300) and the scheduler steps 300
// frames of 5/300 s, so the whole 5-second run (bar segments, the counter's
// segments and the four attribute counters, the result applied to the store as
// the run starts) falls in those frames; the card's old record is put back
// before each run.
// Baseline: 300 frames of a bare ZovProcessBar update (setValue over one
// frame, then the same scheduler step). The counter "ani/bar" of
// BM_DeveAniFrames_Ratio; goal: at most 2.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ani/bar` (`BM_DeveAniFrames_Ratio`): baseline 300 frames of a bare `ZovProcessBar` update
//   (`setValue` over one frame, then the scheduler step), against the development result panel
//   `MonDeveAniPanel` (layout "cardLevelupFinish", on screen) playing a three-segment result (level
//   5 with 40 of 100 to level 7 with 30) over 300 scheduler steps of 5/300 s: its bar and counter
//   segments, the four attribute counters and the result's application at the end (checked before
//   timing: three segments, the run ends within the frames with the bar at 10 % and the result
//   applied); goal ≤ 2; last run 1.38 (1.36–1.39, median of five, Release, at load 15), met.
// - The store now takes the result as the run starts, not at its end; the check before timing
//   reads the run's end from the bar and its five counters having no action left.
//   Since: 1.34 (one run, load 1), met.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "CardData.h"
#include "GuiManager.h"
#include "MonDeveAniPanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "ZovProcessBar.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

namespace {

constexpr int kFrames = 300;
constexpr float kStep = MonDeveAniPanel::kSeconds / kFrames;

Cmd::CardData record(uint32_t level, uint64_t exp, uint32_t hp) {
    Cmd::CardData card;
    card.thisid = 1;
    card.baseid = 101;
    card.level = level;
    card.exp = exp;
    card.maxhp = hp;
    card.attack = 100 + level;
    card.defend = 50 + level;
    return card;
}

bool loadTables(benchmark::State& state) {
    pb::unitdata heroes;
    pb::unitdata_data* hero = heroes.add_datas();
    hero->set_tbxid(101), hero->set_id(101), hero->set_name("苍岚"), hero->set_levelexpplan(1),
        hero->set_hirereturnitems("1-2");
    pb::unitupgrade levels;
    for (uint32_t l = 5; l <= 7; ++l) {
        pb::unitupgrade_upgrade* row = levels.add_datas();
        row->set_tbxid(10000 + l), row->set_planid(1), row->set_exp(100 * (l - 4));
    }
    return ZovBench::loadCompleteTable(state, tbx::unitdata(), heroes) &&
           ZovBench::loadCompleteTable(state, tbx::unitupgrade(), levels);
}

void addFrame(const char* name) {
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    if (image->initWithRawData(rgba, 2, 2)) {
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    image->release();
}

void BM_DeveAniFrames_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(MonDeveAniPanel::msClassTypeName, new MonDeveAniPanel::Loader(),
                            "cardLevelupFinish", "");
    auto finish = [] {
        engine::AutoreleasePool::getCurrent()->clear();
        MonsterCardManager::destroy();
        GuiManager::destroy();
    };
    if (!loadTables(state)) {
        finish();
        return;
    }
    addFrame("xuetiao2.png");
    // The store with the developing card as it was before the result.
    Zov::RecordWriter list(MonsterCardManager::kCardListHeader + Cmd::CardData::kSize);
    list.u16(11, 50).u16(13, 1);
    const Cmd::CardData before = record(5, 40, 900);
    const Cmd::CardData after = record(7, 30, 1200);
    before.write(list, MonsterCardManager::kCardListHeader);
    MonsterCardManager* cards = MonsterCardManager::instance();
    cards->initData(list.data().data(), list.size());
    MonsterCard* card = cards->getCardById(1);
    MonDeveAniPanel* panel = GuiManager::createPanelOnly<MonDeveAniPanel>();
    if (card == nullptr || panel == nullptr || panel->getMember("currentExp") == nullptr) {
        state.SkipWithError("the card or the result panel from its layout is missing");
        finish();
        return;
    }
    panel->retain();
    panel->onEnter();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    auto run = [&] {
        cards->updateMonsterData(card, before);
        panel->playDeveAni(after, 0);
        for (int f = 0; f < kFrames; ++f) {
            scheduler->update(kStep);
        }
    };
    // Checked before timing: three segments, the result applied as the run
    // starts, and the run ending within the frames: no action left on the bar
    // or on any of its five counters, the bar at 10 %.
    cards->updateMonsterData(card, before);
    panel->playDeveAni(after, 0);
    const bool appliedAtOnce = card->getLevel() == 7 && card->getExp() == 30;
    for (int f = 0; f < kFrames; ++f) {
        scheduler->update(kStep);
    }
    bool stepsLeft = panel->getExpBar() == nullptr || panel->getExpBar()->getNumberOfRunningActions() > 0;
    for (const char* counter : {"level", "blood", "attack", "defence", "currentExp"}) {
        const engine::Node* label = panel->getMember(counter);
        stepsLeft = stepsLeft || label == nullptr || label->getNumberOfRunningActions() > 0;
    }
    const bool ended = appliedAtOnce && !stepsLeft && panel->getExpBar()->getPercentage() > 9.9f &&
                       card->getLevel() == 7 && MonDeveAniPanel::segments(101, 5, 40, 7, 30).size() == 3;
    ZovProcessBar* bar = ZovProcessBar::create();
    if (!ended || bar == nullptr) {
        state.SkipWithError("the result is not applied at once or the run does not end in 300 frames");
        panel->onExit();
        panel->release();
        finish();
        return;
    }
    bar->retain();
    bar->setForeSp(engine::SpriteFrameCache::getInstance()->spriteFrameByName("xuetiao2.png"));
    bar->reset(0, 100);
    bar->onEnter();
    engine::AutoreleasePool::getCurrent()->clear();
    ZovBench::timeRatio(state, "ani/bar", run, [bar, scheduler] {
        for (int f = 0; f < kFrames; ++f) {
            bar->setValue(f % 101, kStep);
            scheduler->update(kStep);
        }
        engine::AutoreleasePool::getCurrent()->clear();
    });
    bar->onExit();
    bar->release();
    panel->onExit();
    panel->release();
    finish();
}
BENCHMARK(BM_DeveAniFrames_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
