/*
 * Adds a parabolic hop to a straight move, computing each position from the stored start, so
 * errors do not build up between frames.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy(duration, delta, height, jumps < 0 ? 0 : jumps);
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // Landing is set directly, with no hop term left over from rounding.
    if (t >= 1.0f) {
        m_target->setPosition(m_start + m_delta);
        return;
    }
    // With 2 jumps, t = 0.25 gives f = 0.5 and the full height; t = 0.5 gives f = 0, back on the
    // line.
    const float hops = t * static_cast<float>(m_jumps);
    const float f = hops - std::floor(hops);
    const float y = m_height * 4.0f * f * (1.0f - f) + m_delta.y * t;
    m_target->setPosition(m_start + Vec2(m_delta.x * t, y));
}

JumpBy* JumpBy::copy() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    return create(m_duration, Vec2(-m_delta.x, -m_delta.y), m_height, m_jumps);
}

}  // namespace engine
