/*
 * Scales a node relative to the scale it has at start, with separate factors for x and y. The end
 * is worked out from start and factor on each update, so a copy needs only duration and factors.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // From scale 2 with factor 3 the end is 6, and t = 0.5 gives 4.
    const float endX = m_startX * m_factorX;
    const float endY = m_startY * m_factorY;
    if (t >= 1.0f) {
        m_target->setScaleX(endX);
        m_target->setScaleY(endY);
        return;
    }
    m_target->setScaleX(m_startX + (endX - m_startX) * t);
    m_target->setScaleY(m_startY + (endY - m_startY) * t);
}

ScaleBy* ScaleBy::copy() const {
    return create(m_duration, m_factorX, m_factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor cannot be undone.
    if (m_factorX == 0.0f || m_factorY == 0.0f) {
        ActionInterval::reverse();  // logs
        return nullptr;
    }
    // The reciprocal undoes the scaling: factor 4 is reversed by 0.25, taking a scale of 8 back to
    // 2.
    return create(m_duration, 1.0f / m_factorX, 1.0f / m_factorY);
}

}  // namespace engine
