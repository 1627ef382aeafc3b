#pragma once
// Fades the target's opacity from its value when started to a value:
// opacity = int(start + (end - start) * t), truncated toward zero.
// `fadeIn` and `fadeOut` are fades to 255 and to 0.
#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    static FadeTo* fadeIn(float duration) { return create(duration, 255); }
    static FadeTo* fadeOut(float duration) { return create(duration, 0); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    FadeTo* copy() const override;

  private:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

    uint8_t m_end;
    uint8_t m_start = 255;
};

}  // namespace engine
