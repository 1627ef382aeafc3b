/*
 * Fixes both ends of each channel when started and interpolates between them on every update.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    auto* action = new TintBy(duration, deltaRed, deltaGreen, deltaBlue);
    action->autorelease();
    return action;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B colour = target->getColor();
    m_start[0] = colour.r;
    m_start[1] = colour.g;
    m_start[2] = colour.b;
    for (int i = 0; i < 3; ++i) {
        // The end is clamped, not each step: 200 + 100 becomes 255, so the channel climbs evenly
        // over the whole duration instead of reaching 255 early.
        m_end[i] = std::clamp(m_start[i] + m_delta[i], 0, 255);
    }
}

void TintBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    int c[3];
    for (int i = 0; i < 3; ++i) {
        // At the end m_end is used directly, since truncating a float sum could leave a channel
        // one short.
        c[i] = t >= 1.0f ? m_end[i] : static_cast<int>(m_start[i] + (m_end[i] - m_start[i]) * t);
    }
    m_target->setColor(Color3B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])));
}

TintBy* TintBy::copy() const {
    return create(m_duration, m_delta[0], m_delta[1], m_delta[2]);
}

TintBy* TintBy::reverse() const {
    return create(m_duration, -m_delta[0], -m_delta[1], -m_delta[2]);
}

}  // namespace engine
