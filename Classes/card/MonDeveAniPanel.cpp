/*
 * Plays a development reply as counting numbers and a filling experience bar, then hands the
 * result to the card store. playDeveAni starts the stat counters, and palyProgressAni turns the
 * old and new experience into segments that the bar and its counter run through side by side. The
 * old values come from the store's card, so they are read before the result is applied, which is
 * the last step. A touch leads to closeMyPanel, which brings the chooser back and refreshes it.
 */
#include "MonDeveAniPanel.h"

#include "GameActions.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonDeveMainPanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

namespace {

const engine::Vec2 kBarAt(195.0f, 588.0f);

// A level without a need counts as full here, while the chooser's bars show it empty. Nothing is
// clamped.
float percent(int64_t exp, uint32_t need) {
    return need > 0 ? static_cast<float>(exp) / static_cast<float>(need) * 100.0f : 100.0f;
}

// The panel is kept between uses, so a count still running from an earlier result is stopped
// before the new one drives the same label.
void count(engine::Node* label, uint32_t from, uint32_t to) {
    if (label != nullptr) {
        label->stopAllActions();
        label->runAction(CCNumberAction::create(MonDeveAniPanel::kSeconds, static_cast<int>(from),
                                                static_cast<int>(to), "%d"));
    }
}

}  // namespace

// Rows are keyed plan * 10000 + level: plan 3 at level 12 reads row 30012. Levels have to stay
// below 10000, or they would run into the next plan's rows.
uint32_t MonDeveAniPanel::levelNeedExp(uint32_t heroId, uint32_t level) {
    return tbx::unitupgrade(tbx::unitdata(heroId).levelexpplan() * 10000 + level).exp();
}

// Experience restarts at 0 on each level. With needs of 100, 200 and 300 for levels 3 to 5, going
// from level 3 with 50 to level 5 with 30 gives the counts 50 to 100, 0 to 200 and 0 to 30. Their
// lengths 50, 200 and 30 add up to 280, so they last about 0.89, 3.57 and 0.54 seconds.
std::vector<MonDeveAniPanel::Segment> MonDeveAniPanel::segments(uint32_t heroId, uint32_t fromLevel,
                                                                int64_t fromExp, uint32_t toLevel,
                                                                int64_t toExp) {
    std::vector<Segment> run;
    int64_t total = 0;
    // A result below the old level has no level run of its own: the bar only
    // moves within the new level.
    const uint32_t first = std::min(fromLevel, toLevel);
    for (uint32_t l = first; l <= toLevel; ++l) {
        const uint32_t need = levelNeedExp(heroId, l);
        Segment s;
        s.level = l;
        const bool starts = l == first;
        const bool ends = l == toLevel;
        // The old experience belongs to the old level alone; when the run begins at a lower result
        // level, it starts from 0.
        const int64_t from = starts && fromLevel == first ? fromExp : 0;
        const int64_t to = ends ? toExp : need;
        s.barFrom = starts && fromLevel == first ? percent(fromExp, need) : 0.0f;
        s.barTo = ends ? percent(toExp, need) : 100.0f;
        s.countFrom = static_cast<int>(from);
        s.countTo = static_cast<int>(to);
        s.length = to - from;
        total += s.length;
        run.push_back(s);
    }
    // Without this exit the shares below would divide by zero.
    if (total == 0) {
        return {};
    }
    for (Segment& s : run) {
        s.seconds = kSeconds * static_cast<float>(s.length) / static_cast<float>(total);
    }
    return run;
}

MonDeveAniPanel::MonDeveAniPanel()
    : _members{"MonDeveAniPanel.cpp",
               {ZOV_MEMBER("level", level), ZOV_MEMBER("blood", blood), ZOV_MEMBER("attack", attack),
                ZOV_MEMBER("defence", defence), ZOV_MEMBER("currentExp", currentExp),
                ZOV_MEMBER("levelUpExp", levelUpExp)}} {
    // Made on first use and kept, with its bar.
    setReleaseOnClose(false);
}

MonDeveAniPanel::~MonDeveAniPanel() {
    ui::releaseRetained(expBar);
}

bool MonDeveAniPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void MonDeveAniPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // Swallowing, so the touch that closes the panel does not also reach what lies below. onExit
    // takes the delegate off again, as the panel itself lives on.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, true);
}

void MonDeveAniPanel::onExit() {
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
    CCBIPanel::onExit();
}

bool MonDeveAniPanel::ccTouchBegan(engine::Touch* /*touch*/) {
    closeMyPanel();
    return true;
}

void MonDeveAniPanel::playDeveAni(const Cmd::CardData& result, int /*value*/) {
    // The counters need the old values, so they start before palyProgressAni, which replaces the
    // card's data.
    if (const MonsterCard* card = MonsterCardManager::instance()->getCardById(result.thisid)) {
        count(level, card->getLevel(), result.level);
        count(blood, card->getMaxHp(), result.maxhp);
        count(attack, card->getAttack(), result.attack);
        count(defence, card->getDefend(), result.defend);
    }
    palyProgressAni(result);
}

void MonDeveAniPanel::palyProgressAni(const Cmd::CardData& result) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(result.thisid);
    if (card == nullptr) {
        return;
    }
    if (expBar == nullptr) {
        engine::Sprite* picture = engine::Sprite::create();
        if (picture != nullptr) {
            ui::showFrame(picture, "xuetiao2.png");
        }
        if (engine::ProgressTimer* bar =
                picture != nullptr ? engine::ProgressTimer::create(picture) : nullptr) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            bar->setPosition(kBarAt);
            // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from left to right at
            // full height.
            bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            addChild(bar);
            ui::setRetained(expBar, bar);
        }
    }
    const uint32_t hero = card->getBaseId();
    // Both values are read as signed 32-bit numbers and then widened, so the segment lengths and
    // their sum are worked out in 64 bits.
    const int64_t oldExp = static_cast<int32_t>(card->getExp());
    const int64_t newExp = static_cast<int32_t>(result.exp);
    if (expBar != nullptr) {
        expBar->stopAllActions();
        expBar->setPercentage(percent(oldExp, levelNeedExp(hero, card->getLevel())));
    }
    if (currentExp != nullptr) {
        currentExp->stopAllActions();
    }
    const std::vector<Segment> run = segments(hero, card->getLevel(), oldExp, result.level, newExp);
    if (run.empty()) {
        return;
    }
    // Bar and counter get one action per segment with the same seconds, which keeps them in step
    // across level changes.
    std::vector<engine::FiniteTimeAction*> bar;
    std::vector<engine::FiniteTimeAction*> counter;
    for (const Segment& s : run) {
        bar.push_back(engine::ProgressFromTo::create(s.seconds, s.barFrom, s.barTo));
        counter.push_back(CCNumberAction::create(s.seconds, s.countFrom, s.countTo, "%d"));
    }
    if (expBar != nullptr) {
        expBar->runAction(engine::Sequence::create(bar));
    }
    if (currentExp != nullptr) {
        currentExp->runAction(engine::Sequence::create(counter));
    }
    ui::setText(levelUpExp, std::to_string(levelNeedExp(hero, result.level)));
    // The store takes the result now, not when the run ends: a card refresh
    // arriving during the animations must not be overwritten by this older
    // record, and the consumed materials leave the bag at once.
    MonsterCardManager::instance()->resetDataAfterDeve(result);
}

void MonDeveAniPanel::closeMyPanel() {
    // The switch may drop the last reference to this panel while the method is still running, so
    // it holds its own until the checks below are done. After the release no member is touched.
    retain();
    ui::mainFrame().switchInPlace("MonDeveMainPanel");
    // The frame's switch closes it; on its own it leaves its parent here.
    if (getParent() != nullptr && !isCloseAnimating()) {
        removeFromParent();
    }
    release();
    // The chooser's list is built once and kept, so it is told to redraw with the materials gone
    // and the card's new values.
    if (MonDeveMainPanel* chooser = ZovGuiManager::getPanel<MonDeveMainPanel>()) {
        chooser->refreshTableViewAndBaseInfo();
    }
}
