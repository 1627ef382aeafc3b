/*
 * Fades opacity to a fixed value; the start is read anew on each start, so a copy needs only
 * duration and end.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // Floats allow a falling fade: 255 to 0 at t = 0.5 gives 127.5, stored as 127.
    const float value = m_start + (float(m_end) - float(m_start)) * t;
    m_target->setOpacity(t >= 1.0f ? m_end : static_cast<uint8_t>(static_cast<int>(value)));
}

FadeTo* FadeTo::copy() const {
    return create(m_duration, m_end);
}

}  // namespace engine
