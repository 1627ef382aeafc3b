/*
 * Shows a unit's HP as two stacked progress bars, the HP bar itself and a trail that follows it
 * down. A bar is built through createBloodBar, which discards it when a picture cannot be found,
 * so the other methods can use their child nodes without null tests. Both bars are set from
 * percentOf, and `_currentHp` links one change to the next as the trail's starting point.
 * setBloodAndRun starts the trail, and BloodAniFinish ends it by hiding it or making it blink.
 */
#include "GamePlayerBloodBar.h"

#include <string>

#include "TableCatalogue.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "unitwuxing.pb.h"

namespace {

// A horizontal bar over a frame, filling from the left, empty.
engine::ProgressTimer* barOf(const std::string& frame) {
    // A missing frame gives a null sprite, which is passed on as a null bar for build to test.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    engine::ProgressTimer* bar = sprite != nullptr ? engine::ProgressTimer::create(sprite) : nullptr;
    if (bar == nullptr) {
        return nullptr;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The change rate lets only the width vary, and the midpoint's x of 0 pins the left edge: at
    // 40 percent the left 40 percent of the picture shows.
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setPercentage(0.0f);
    return bar;
}

}  // namespace

GamePlayerBloodBar* GamePlayerBloodBar::createBloodBar(uint32_t element, uint32_t quality, int maxHp,
                                                       bool blue, bool feature, bool boss) {
    auto* bar = new GamePlayerBloodBar();
    if (!bar->initBloodBar(element, quality, maxHp, blue, feature, boss)) {
        engine::EngineLog::log("create Blood bar error");
        // A plain delete is right here because the bar has not yet been given to the autorelease
        // pool.
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool GamePlayerBloodBar::initBloodBar(uint32_t element, uint32_t /*quality*/, int maxHp, bool blue,
                                      bool feature, bool boss) {
    if (!engine::Node::init()) {
        return false;
    }
    // Boss comes first: `feature` has no effect on a boss bar.
    return boss ? initBossBloodBar(element, maxHp, blue) : initNormalBloodBar(element, maxHp, blue, feature);
}

bool GamePlayerBloodBar::initNormalBloodBar(uint32_t element, int maxHp, bool blue, bool feature) {
    // The suffix picks the matching set: a blue bar without the feature uses
    // "blue_xuetiao_none.png" on "xuecao_none.png", shifted by (-7, -5).
    const std::string suffix = feature ? ".png" : "_none.png";
    const std::string bar = std::string(blue ? "blue_xuetiao" : "red_xuetiao") + suffix;
    const engine::Vec2 offset = feature ? engine::Vec2(6.0f, 0.0f) : engine::Vec2(-7.0f, -5.0f);
    return build(feature ? "xuecao.png" : "xuecao_none.png", bar.c_str(),
                 feature ? "white_xuetiao.png" : "white_xuetiao_none.png", offset, element, maxHp);
}

bool GamePlayerBloodBar::initBossBloodBar(uint32_t element, int maxHp, bool blue) {
    return build("xuecao_boss.png", blue ? "blue_xuetiao_boss.png" : "red_xuetiao_boss.png",
                 "white_xuetiao_boss.png", engine::Vec2(-3.0f, -2.0f), element, maxHp);
}

bool GamePlayerBloodBar::build(const char* background, const char* bar, const char* trail,
                               const engine::Vec2& offset, uint32_t element, int maxHp) {
    _background = engine::Sprite::createWithSpriteFrameName(background);
    _bar = barOf(bar);
    _trail = barOf(trail);
    // The three pictures are tested together before the first addChild, so no null child is added.
    if (_background == nullptr || _bar == nullptr || _trail == nullptr) {
        return false;
    }
    addChild(_background, kBackgroundZ);
    _bar->setPosition(offset);
    addChild(_bar, kUpperZ);
    _trail->setPosition(offset);
    _trail->setVisible(false);
    addChild(_trail, kLowerZ);
    // Only checked: whether the element's icon is drawn on the bar is open,
    // and it is not.
    const std::string& icon = tbx::unitwuxing(element).icon();
    // This runs after the children are added; a failure still makes createBloodBar delete the
    // whole bar.
    if (icon.empty() || engine::SpriteFrameCache::getInstance()->spriteFrameByName(icon) == nullptr) {
        return false;
    }
    _maxHp = maxHp;
    return true;
}

float GamePlayerBloodBar::percentOf(int hp) const {
    // A unit below one whole HP of maximum has a maximum of 0 here; its bar
    // shows empty rather than a division by zero.
    if (_maxHp == 0) {
        return 0.0f;
    }
    // Converted to float before the multiplication, so no fraction is lost: 30 of 120 gives 25.
    // The result is not clamped; 150 of 120 gives 125.
    return static_cast<float>(hp) * 100.0f / static_cast<float>(_maxHp);
}

void GamePlayerBloodBar::setBlood(int hp) {
    _currentHp = hp;
    const float percent = percentOf(hp);
    _bar->setPercentage(percent);
    _trail->setPercentage(percent);
}

void GamePlayerBloodBar::setBloodAndRun(int hp, float delay) {
    // The old share must be taken before `_currentHp` is overwritten. With a maximum of 200, a
    // drop from 160 to 40 runs the trail from 80 to 20.
    const float from = percentOf(_currentHp);
    const float to = percentOf(hp);
    _currentHp = hp;
    if (delay > 0.0f) {
        // The callback keeps copies of the bar pointer and the target share, so a later change of
        // `_currentHp` does not alter what this step sets.
        engine::ProgressTimer* bar = _bar;
        _bar->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::CallFunc::create([bar, to] { bar->setPercentage(to); })}));
    } else {
        _bar->setPercentage(to);
    }
    _trail->setVisible(true);
    // Ends an earlier run or the endless blink, which would otherwise keep working on the trail
    // alongside the new sequence.
    _trail->stopAllActions();
    _trail->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::EaseIn::create(engine::ProgressFromTo::create(kTrailSeconds, from, to), kTrailEaseRate),
         engine::CallFunc::create([this] { BloodAniFinish(); })}));
    // Coming from below a quarter, the order stays as it is, with the blinking trail's place above
    // the bar; exactly 25 counts as high.
    if (from >= kLowPercent) {
        reorderChild(_trail, kLowerZ);
        reorderChild(_bar, kUpperZ);
    }
}

void GamePlayerBloodBar::BloodAniFinish() {
    // The share comes from `_currentHp`, not from where the trail stopped, so the choice follows
    // the latest HP: 20 percent blinks, 25 does not.
    const float percent = percentOf(_currentHp);
    _trail->stopAllActions();
    if (percent < kLowPercent) {
        // The low-HP warning: the trail blinks over the bar.
        _trail->runAction(engine::RepeatForever::create(engine::Blink::create(1.0f, kBlinksPerSecond)));
        reorderChild(_trail, kUpperZ);
        reorderChild(_bar, kLowerZ);
    } else {
        _trail->setVisible(false);
        // Set while hidden, so the trail already stands at the current share when it is next made
        // visible.
        _trail->setPercentage(percent);
    }
}
