#include "engine/actions/BezierTo.h"

#include "engine/nodes/Node.h"

namespace engine {
namespace {
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo(duration, config);
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    if (t >= 1.0f) {
        m_target->setPosition(m_config.endPosition);
        return;
    }
    const BezierConfig& c = m_config;
    m_target->setPosition(bezierAt(m_start.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                          bezierAt(m_start.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

BezierTo* BezierTo::copy() const {
    return create(m_duration, m_config);
}

}  // namespace engine
