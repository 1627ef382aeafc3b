/*
 * Shifts opacity by an amount whose end value is fixed at start, so update only interpolates
 * between two stored values.
 */
#include "engine/actions/FadeBy.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

FadeBy* FadeBy::create(float duration, int delta) {
    auto* action = new FadeBy(duration, delta);
    action->autorelease();
    return action;
}

void FadeBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
    // From 200 with delta 100 the end is 255, and halfway gives int(227.5) = 227.
    m_end = std::clamp(m_start + m_delta, 0, 255);
}

void FadeBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    const int value = t >= 1.0f ? m_end : static_cast<int>(m_start + (m_end - m_start) * t);
    m_target->setOpacity(static_cast<uint8_t>(value));
}

FadeBy* FadeBy::copy() const {
    return create(m_duration, m_delta);
}

FadeBy* FadeBy::reverse() const {
    // Negates the requested delta, not the clamped change.
    return create(m_duration, -m_delta);
}

}  // namespace engine
