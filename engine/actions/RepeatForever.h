#pragma once
// Runs an interval action again and again until it is stopped; it is never
// done. Time left over when a round ends starts the next round (a long frame
// may finish several), so the rounds keep exact time on the clock: round n
// starts at n x the inner duration. An inner action of no duration runs one
// round per frame.
#include "engine/actions/ActionInterval.h"

namespace engine {

class RepeatForever : public ActionInterval {
  public:
    // Null (logged) without an inner action.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* copy() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return m_inner; }
    unsigned getRoundsDone() const { return m_rounds; }

  private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* m_inner;  // retained
    unsigned m_rounds = 0;
};

}  // namespace engine
