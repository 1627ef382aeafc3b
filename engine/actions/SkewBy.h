#pragma once
// Leans the target by angles in degrees from its skew when started:
// skew = start + delta * t. The reverse leans back by the same angles.
#include "engine/actions/ActionInterval.h"

namespace engine {

class SkewBy : public ActionInterval {
  public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewBy* copy() const override;
    SkewBy* reverse() const override;

  private:
    SkewBy(float duration, float dx, float dy) : ActionInterval(duration), m_deltaX(dx), m_deltaY(dy) {}

    float m_deltaX;
    float m_deltaY;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
};

}  // namespace engine
