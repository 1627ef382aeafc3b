#pragma once
// Moves the target from where it is when started to a point:
// position = start + (end - start) * t.
#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveTo* copy() const override;

  private:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), m_end(position) {}

    Vec2 m_end;
    Vec2 m_start;
};

}  // namespace engine
