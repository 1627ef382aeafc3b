/*
 * Loops a sword sprite between two points: fly() runs one flight as an action sequence whose last
 * step, animateFinish(), reads the attacker's current place and calls fly() again. The loop ends
 * when the unit's view can't be found.
 */
#include "AttackArrow.h"

#include <cmath>

#include "BaseUnit.h"
#include "BattleControl.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace {
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
}

AttackArrow* AttackArrow::create() {
    auto* sword = new AttackArrow();
    if (!sword->initWithFile("images/sword.png")) {
        delete sword;
        return nullptr;
    }
    sword->autorelease();
    return sword;
}

void AttackArrow::startArrowFly(uint32_t unitId, const engine::Vec2& from, const engine::Vec2& to,
                                uint32_t direction) {
    _unitId = unitId;
    _from = from;
    _to = to;
    _direction = direction;
    // Drops a flight still under way; otherwise two loops would run on the same sprite.
    stopAllActions();
    fly();
}

void AttackArrow::fly() {
    setPosition(_from);
    setOpacity(255);
    const double angle =
        std::atan2(static_cast<double>(_to.y - _from.y), static_cast<double>(_to.x - _from.x));
    // A target straight to the right has angle 0 and gives rotation 90; one straight up has angle
    // 90 and gives 0.
    setRotation(static_cast<float>(90.0 - angle * kDegreesPerRadian));
    // From the end of the last flight the sequence that called here is over.
    runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveTo::create(kFlightSeconds, _to),
              engine::Sequence::create({engine::DelayTime::create(kFadeStart),
                                        engine::FadeTo::fadeOut(kFlightSeconds - kFadeStart)})}),
         engine::CallFunc::create([this] { animateFinish(); })}));
}

void AttackArrow::animateFinish() {
    BaseUnit* view = BattleControl::instance()->getBaseUnitByID(_unitId);
    if (view == nullptr) {
        return;
    }
    // Only the start follows the unit; the end point stays the one given to startArrowFly().
    _from = view->getPosition() + view->getArrowPosition(static_cast<int>(_direction));
    fly();
}
