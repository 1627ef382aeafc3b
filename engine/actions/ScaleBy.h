#pragma once
// Multiplies the target's scale when started by a factor over the duration:
// scale = start + (start * factor - start) * t.
#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleBy : public ActionInterval {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ScaleBy* copy() const override;
    ScaleBy* reverse() const override;

  private:
    ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), m_factorX(fx), m_factorY(fy) {}

    float m_factorX;
    float m_factorY;
    float m_startX = 1.0f;
    float m_startY = 1.0f;
};

}  // namespace engine
