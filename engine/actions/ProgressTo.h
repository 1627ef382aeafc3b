#pragma once
// Moves a progress timer's percentage from where it is (ProgressTo) or from a
// given value (ProgressFromTo) to a value: start + (end - start) × t. Any
// other target is left alone.
#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ProgressTo* copy() const override;

  private:
    ProgressTo(float duration, float percentage) : ActionInterval(duration), m_to(percentage) {}

    float m_to;
    float m_from = 0.0f;
};

class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;

    ProgressFromTo* copy() const override;
    ProgressFromTo* reverse() const override;

  private:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), m_from(from), m_to(to) {}

    float m_from;
    float m_to;
};

}  // namespace engine
