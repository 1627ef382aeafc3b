#pragma once
// An action with a known duration in seconds (0 for instant actions); the unit
// that sequences, spawns and repeats compose.
#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

    FiniteTimeAction* copy() const override = 0;
    FiniteTimeAction* reverse() const override;

  protected:
    FiniteTimeAction() = default;

    float m_duration = 0.0f;
};

}  // namespace engine
