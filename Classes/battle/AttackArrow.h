#pragma once
// The sword that flies again and again from an attacker to its target while
// a combined attack is shown (the combo display). Each flight turns the sword
// along its way, moves it to the end in 0.6 s and fades it out over the
// second half; then the next flight starts from the attacker's view as it
// stands then, until the sword is removed or the view is gone.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/sprites/Sprite.h"

class AttackArrow : public engine::Sprite {
  public:
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kFadeStart = 0.3f;

    // A sprite of "images/sword.png" (autoreleased), or null without it.
    static AttackArrow* create();

    // Flies from a point to a point for the unit (its id) whose arrow in the
    // direction (1-8) it starts from.
    void startArrowFly(uint32_t unitId, const engine::Vec2& from, const engine::Vec2& to, uint32_t direction);
    // The end of a flight: again from the unit's view.
    void animateFinish();

    uint32_t getUnitId() const { return _unitId; }
    const engine::Vec2& getStartPoint() const { return _from; }
    const engine::Vec2& getEndPoint() const { return _to; }
    uint32_t getDirection() const { return _direction; }

  private:
    AttackArrow() = default;
    void fly();

    uint32_t _unitId = 0;
    engine::Vec2 _from;
    engine::Vec2 _to;
    uint32_t _direction = 0;
};
