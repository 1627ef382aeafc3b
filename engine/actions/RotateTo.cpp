/*
 * Fixes the shortest signed turn at start, then interpolates along it.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo(duration, angle);
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes +20.
    float turn = std::fmod(m_end - m_start, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn <= -180.0f) {
        turn += 360.0f;
    }
    m_turn = turn;
}

void RotateTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // That turn passes through 360 and would end at 370; the last update stores 10 instead.
    m_target->setRotation(t >= 1.0f ? m_end : m_start + m_turn * t);
}

RotateTo* RotateTo::copy() const {
    return create(m_duration, m_end);
}

}  // namespace engine
