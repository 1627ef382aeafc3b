/*
 * Sets the target's skew on each update from the angles recorded at the start, never from the
 * current ones, so rounding does not add up from frame to frame.
 */
#include "engine/actions/SkewBy.h"

#include "engine/nodes/Node.h"

namespace engine {

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    auto* action = new SkewBy(duration, deltaSkewX, deltaSkewY);
    action->autorelease();
    return action;
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
}

void SkewBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // From a start of 10 with a delta of 30, t = 0.5 gives 25.
    m_target->setSkewX(m_startX + m_deltaX * t);
    m_target->setSkewY(m_startY + m_deltaY * t);
}

SkewBy* SkewBy::copy() const {
    return create(m_duration, m_deltaX, m_deltaY);
}

SkewBy* SkewBy::reverse() const {
    return create(m_duration, -m_deltaX, -m_deltaY);
}

}  // namespace engine
