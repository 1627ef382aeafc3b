#pragma once
// Moves the target by an offset in a number of hops: with f the fraction of
// the current hop (t * jumps, whole hops taken away),
// position = start + (delta.x * t, delta.y * t + height * 4 * f * (1 - f)).
// It ends exactly on start + delta. The reverse hops back the same way.
#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

class JumpBy : public ActionInterval {
  public:
    // A negative number of jumps counts as none (a straight move).
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* copy() const override;
    JumpBy* reverse() const override;

  private:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}

    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_start;
};

}  // namespace engine
