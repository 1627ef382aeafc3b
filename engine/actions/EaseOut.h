#pragma once
// Runs an inner action on a bent time line: the inner action sees
// t^(1/rate) (rate > 0). Ends and starts are kept exactly (0 and 1 map to themselves).
#include "engine/actions/ActionInterval.h"

namespace engine {

class EaseOut : public ActionInterval {
  public:
    static EaseOut* create(ActionInterval* inner, float rate);
    ~EaseOut() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseOut* copy() const override;
    // Eases the reversed inner action the other way with the same rate.
    ActionInterval* reverse() const override;

  private:
    EaseOut(ActionInterval* inner, float rate);

    ActionInterval* m_inner;  // retained
    float m_rate;
};

}  // namespace engine
