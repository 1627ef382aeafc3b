#pragma once
// Runs an inner action on a time line bent at both ends: the first half sees
// (2t)^rate / 2, the second 1 - (2 - 2t)^rate / 2 (rate > 0), so the action
// starts and ends slowly and passes its middle at the middle of its time.
// Ends and starts are kept exactly.
#include "engine/actions/ActionInterval.h"

namespace engine {

class EaseInOut : public ActionInterval {
  public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    ~EaseInOut() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseInOut* copy() const override;
    // The reversed inner action with the same easing (it is symmetric).
    ActionInterval* reverse() const override;

  private:
    EaseInOut(ActionInterval* inner, float rate);

    ActionInterval* m_inner;  // retained
    float m_rate;
};

}  // namespace engine
