#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned blinks) {
    auto* action = new Blink(duration, blinks);
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startVisible = target != nullptr && target->isVisible();
}

void Blink::stop() {
    if (m_target != nullptr) {
        m_target->setVisible(m_startVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (m_target == nullptr || m_blinks == 0) {
        return;
    }
    const double slice = 1.0 / static_cast<double>(m_blinks);
    const double into = std::fmod(static_cast<double>(t), slice);
    m_target->setVisible(into > slice / 2.0);
}

Blink* Blink::copy() const {
    return create(m_duration, m_blinks);
}

Blink* Blink::reverse() const {
    return copy();
}

}  // namespace engine
