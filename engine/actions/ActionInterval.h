#pragma once
// An action spread over its duration. Time starts at 0 when the action is
// started; every step adds the frame's delta and calls `update` with
// t = elapsed / duration, clamped to 1 (a duration of 0 gives t = 1 on the first
// step). The last step therefore always calls `update(1)`, which sets the end
// state exactly.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* copy() const override = 0;
    ActionInterval* reverse() const override;

    double getElapsed() const { return m_elapsed; }

  protected:
    ActionInterval() = default;
    explicit ActionInterval(float duration) { m_duration = duration; }

    double m_elapsed = 0.0;
    bool m_started = false;
};

}  // namespace engine
