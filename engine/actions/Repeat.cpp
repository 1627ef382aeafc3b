/*
 * Turns overall progress into a count of finished rounds plus a fraction, then brings the inner
 * action up to that point. m_rounds and m_innerRunning carry the position between updates, so
 * start and stop calls on the inner action stay paired.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : m_inner(action), m_times(times) {
    m_inner->retain();
    m_duration = m_inner->getDuration() * static_cast<float>(times);
}

Repeat::~Repeat() {
    m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_rounds = 0;
    m_innerRunning = false;
    if (m_times > 0) {
        m_inner->startWithTarget(target);
        m_innerRunning = true;
    }
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_inner->stop();
        m_innerRunning = false;
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // An inner action without duration completes all its rounds in the first update.
    const double done = (t >= 1.0f || m_inner->getDuration() <= 0.0f) ? m_times : double(t) * m_times;
    // With 3 times, a first update at t = 0.5 gives done = 1.5: one round is finished, then the
    // next is started and set to 0.5.
    while (m_rounds < m_times && done >= m_rounds + 1.0) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(m_target);
        }
        m_inner->update(1.0f);
        m_inner->stop();
        m_innerRunning = false;
        ++m_rounds;
    }
    if (m_rounds < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        m_inner->update(static_cast<float>(done - m_rounds));
    }
}

Repeat* Repeat::copy() const {
    return create(m_inner->copy(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = m_inner->reverse();
    // An inner action with no reverse leaves the whole repeat without one.
    return inner != nullptr ? create(inner, m_times) : nullptr;
}

}  // namespace engine
