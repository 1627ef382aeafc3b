#pragma once
// Tints the target from its colour when started to a colour, per channel:
// c = int(start + (end - start) * t), truncated toward zero.
#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"

namespace engine {

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    TintTo* copy() const override;

  private:
    TintTo(float duration, const Color3B& colour) : ActionInterval(duration), m_end(colour) {}

    Color3B m_end;
    Color3B m_start;
};

}  // namespace engine
