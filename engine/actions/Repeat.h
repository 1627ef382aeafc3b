#pragma once
// Runs an action a number of times in a row; its duration is the inner
// duration times the count. Every round restarts the inner action from the
// target's state at that moment (a MoveBy repeated three times moves three
// times as far) and each round ends in the inner action's end state.
#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Repeat* copy() const override;
    Repeat* reverse() const override;

  private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* m_inner;  // retained
    unsigned m_times;
    unsigned m_rounds = 0;  // rounds finished
    bool m_innerRunning = false;
};

}  // namespace engine
