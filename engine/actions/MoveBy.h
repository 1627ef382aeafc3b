#pragma once
// Moves the target by an offset from where it is when started:
// position = start + delta * t.
#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveBy* copy() const override;
    MoveBy* reverse() const override;

  private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_delta;
    Vec2 m_start;
};

}  // namespace engine
