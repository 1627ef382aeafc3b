/*
 * Forwards start, stop and progress to one retained inner action, bending only the progress value
 * on the way. The wrapper takes its duration from the inner action when it is built.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    // The negated comparison refuses a NaN rate as well as zero and negative ones.
    if (inner == nullptr || !(rate > 0.0f)) {
        return nullptr;
    }
    auto* action = new EaseInOut(inner, rate);
    action->autorelease();
    return action;
}

EaseInOut::EaseInOut(ActionInterval* inner, float rate)
    : ActionInterval(inner->getDuration()), m_inner(inner), m_rate(rate) {
    m_inner->retain();
}

EaseInOut::~EaseInOut() {
    m_inner->release();
}

void EaseInOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseInOut::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void EaseInOut::update(float t) {
    // The ends bypass pow, so the inner action gets exactly 0 or 1.
    if (t <= 0.0f || t >= 1.0f) {
        m_inner->update(t <= 0.0f ? 0.0f : 1.0f);
        return;
    }
    const float doubled = t * 2.0f;
    if (doubled < 1.0f) {
        m_inner->update(0.5f * std::pow(doubled, m_rate));
    } else {
        // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        m_inner->update(1.0f - 0.5f * std::pow(2.0f - doubled, m_rate));
    }
}

EaseInOut* EaseInOut::copy() const {
    return create(m_inner->copy(), m_rate);
}

ActionInterval* EaseInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    return inner != nullptr ? create(inner, m_rate) : nullptr;
}

}  // namespace engine
