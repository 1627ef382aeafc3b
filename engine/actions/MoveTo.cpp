/*
 * Moves a node to a fixed point along a line whose start is read when the action starts, so one
 * action can run from different places.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // The exact end point is set, free of interpolation rounding.
    if (t >= 1.0f) {
        m_target->setPosition(m_end);
        return;
    }
    m_target->setPosition(m_start + (m_end - m_start) * t);
}

MoveTo* MoveTo::copy() const {
    return create(m_duration, m_end);
}

}  // namespace engine
