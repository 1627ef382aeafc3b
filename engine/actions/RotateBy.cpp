/*
 * Turns a node by a relative angle, computed each time from the rotation stored at start, so frame
 * count does not affect the result.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float angle) {
    auto* action = new RotateBy(duration, angle);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target != nullptr) {
        m_target->setRotation(m_start + m_angle * t);
    }
}

RotateBy* RotateBy::copy() const {
    return create(m_duration, m_angle);
}

RotateBy* RotateBy::reverse() const {
    // Swaps the direction and keeps full turns: 720 becomes -720.
    return create(m_duration, -m_angle);
}

}  // namespace engine
