#pragma once
// Runs an inner action on a bent time line: the inner action sees
// t^rate (rate > 0). Ends and starts are kept exactly (0 and 1 map to themselves).
#include "engine/actions/ActionInterval.h"

namespace engine {

class EaseIn : public ActionInterval {
  public:
    static EaseIn* create(ActionInterval* inner, float rate);
    ~EaseIn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseIn* copy() const override;
    // Eases the reversed inner action the other way with the same rate.
    ActionInterval* reverse() const override;

  private:
    EaseIn(ActionInterval* inner, float rate);

    ActionInterval* m_inner;  // retained
    float m_rate;
};

}  // namespace engine
