#pragma once
// Turns the target to an angle in degrees the short way round: the turn is the
// difference to the target angle brought into -180..180 (a difference of
// exactly 180 turns clockwise, +180). rotation = start + turn * t, and the end
// state is the given angle itself.
#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RotateTo* copy() const override;

  private:
    RotateTo(float duration, float angle) : ActionInterval(duration), m_end(angle) {}

    float m_end;
    float m_start = 0.0f;
    float m_turn = 0.0f;
};

}  // namespace engine
