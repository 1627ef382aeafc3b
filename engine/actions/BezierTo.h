#pragma once
// Moves the target along a cubic Bézier curve from where it is when started
// (S) through two control points (C1, C2) to an end point (E), all in the
// parent's space: P(t) = (1-t)^3 S + 3t(1-t)^2 C1 + 3t^2(1-t) C2 + t^3 E,
// ending exactly on E. It goes *to* a point, so it has no reverse.
#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

class BezierTo : public ActionInterval {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* copy() const override;

  private:
    BezierTo(float duration, const BezierConfig& config) : ActionInterval(duration), m_config(config) {}

    BezierConfig m_config;
    Vec2 m_start;
};

}  // namespace engine
