#pragma once
// Scales the target from its scale when started to the given scale:
// scale = start + (end - start) * t, for x and y separately.
#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ScaleTo* copy() const override;

  private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}

    float m_endX;
    float m_endY;
    float m_startX = 1.0f;
    float m_startY = 1.0f;
};

}  // namespace engine
