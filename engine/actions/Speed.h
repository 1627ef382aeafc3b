#pragma once
// Runs an interval action (usually an endless repetition) with its time
// scaled by a factor: a factor of 2 plays it twice as fast. A new factor
// applies from the next frame on, without restarting the inner action, so a
// moving node speeds up where it is. The wrapper is done when its inner
// action is.
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

class Speed : public Action {
  public:
    // Null (logged) without an inner action; a factor below 0 is taken as 0.
    static Speed* create(ActionInterval* action, float factor);
    ~Speed() override;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* copy() const override;
    Speed* reverse() const override;

    float getSpeed() const { return m_factor; }
    void setSpeed(float factor);
    ActionInterval* getInnerAction() const { return m_inner; }

  private:
    Speed(ActionInterval* action, float factor);

    ActionInterval* m_inner;  // retained
    float m_factor;
};

}  // namespace engine
