#pragma once
// Changes the target's opacity by a signed amount from its value when started;
// the end value is kept within 0..255:
// opacity = int(start + (end - start) * t), with end = clamp(start + delta).
#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeBy : public ActionInterval {
  public:
    static FadeBy* create(float duration, int delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    FadeBy* copy() const override;
    FadeBy* reverse() const override;

  private:
    FadeBy(float duration, int delta) : ActionInterval(duration), m_delta(delta) {}

    int m_delta;
    int m_start = 255;
    int m_end = 255;
};

}  // namespace engine
