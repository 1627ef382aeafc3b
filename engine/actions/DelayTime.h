#pragma once
// Waits for its duration and changes nothing; the spacer of sequences.
#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float t) override;

    DelayTime* copy() const override;
    DelayTime* reverse() const override;

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
