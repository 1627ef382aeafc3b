/*
 * Records the target's colour at the start and sets a blend of it and the end colour on every
 * update.
 */
#include "engine/actions/TintTo.h"

#include "engine/nodes/Node.h"

namespace engine {
namespace {
uint8_t blend(uint8_t from, uint8_t to, float t) {
    // From 200 to 101 at t = 0.5 gives 150.5, stored as 150. For t within 0..1 the result lies
    // between the two ends and fits a byte.
    return static_cast<uint8_t>(static_cast<int>(from + (float(to) - float(from)) * t));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo(duration, Color3B(red, green, blue));
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // Set as given, so truncation cannot leave a channel one short.
    if (t >= 1.0f) {
        m_target->setColor(m_end);
        return;
    }
    m_target->setColor(
        Color3B(blend(m_start.r, m_end.r, t), blend(m_start.g, m_end.g, t), blend(m_start.b, m_end.b, t)));
}

TintTo* TintTo::copy() const {
    return create(m_duration, m_end.r, m_end.g, m_end.b);
}

}  // namespace engine
