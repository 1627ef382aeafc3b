#pragma once
// An action of no duration: its first step calls `update(1)` and it is done.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* copy() const override = 0;
    ActionInstant* reverse() const override;

  protected:
    ActionInstant() = default;

    bool m_done = false;
};

}  // namespace engine
