/*
 * Drives one retained inner action with progress that runs ahead of time when the rate is above 1.
 * Start and stop go to both the base class and the inner action.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/actions/EaseIn.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    // A NaN rate fails this test too, since it compares false with everything.
    if (inner == nullptr || !(rate > 0.0f)) {
        return nullptr;
    }
    auto* action = new EaseOut(inner, rate);
    action->autorelease();
    return action;
}

EaseOut::EaseOut(ActionInterval* inner, float rate)
    : ActionInterval(inner->getDuration()), m_inner(inner), m_rate(rate) {
    m_inner->retain();
}

EaseOut::~EaseOut() {
    m_inner->release();
}

void EaseOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseOut::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void EaseOut::update(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        m_inner->update(t <= 0.0f ? 0.0f : 1.0f);
        return;
    }
    // With rate 2, t = 0.25 already puts the inner action at 0.5.
    m_inner->update(std::pow(t, 1.0f / m_rate));
}

EaseOut* EaseOut::copy() const {
    return create(m_inner->copy(), m_rate);
}

ActionInterval* EaseOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    return inner != nullptr ? EaseIn::create(inner, m_rate) : nullptr;
}

}  // namespace engine
