#pragma once
// Blinks the target a number of times over its duration: each blink is an
// equal slice of the time, the target hidden in the first half of the slice
// and shown in the second (visible while fmod(t, slice) > slice / 2). When
// the action stops, at its end or when stopped by itself or by its tag, the
// target's visibility is put back as it was when the action started, so a
// blinking node inside RepeatForever or a stopped warning is not left
// hidden; stopAllActions only drops it and the visibility stays as it is.
// No blinks: the target keeps its visibility. Its reverse is an equal blink.
#include "engine/actions/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* copy() const override;
    Blink* reverse() const override;

    unsigned getBlinks() const { return m_blinks; }

  private:
    Blink(float duration, unsigned blinks) : ActionInterval(duration), m_blinks(blinks) {}

    unsigned m_blinks;
    bool m_startVisible = true;
};

}  // namespace engine
