#pragma once
// Turns the target by an angle in degrees from its rotation when started:
// rotation = start + angle * t (no wrapping: 720 turns twice).
#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RotateBy* copy() const override;
    RotateBy* reverse() const override;

  private:
    RotateBy(float duration, float angle) : ActionInterval(duration), m_angle(angle) {}

    float m_angle;
    float m_start = 0.0f;
};

}  // namespace engine
