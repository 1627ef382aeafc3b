/*
 * Offsets a node from the position stored at start; each update sets the position outright,
 * replacing changes made by others meanwhile.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target != nullptr) {
        m_target->setPosition(m_start + m_delta * t);
    }
}

MoveBy* MoveBy::copy() const {
    return create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
    // The way back begins wherever the target is when the reverse is started.
    return create(m_duration, Vec2(-m_delta.x, -m_delta.y));
}

}  // namespace engine
