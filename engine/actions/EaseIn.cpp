#include "engine/actions/EaseIn.h"

#include <cmath>

#include "engine/actions/EaseOut.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    if (inner == nullptr || !(rate > 0.0f)) {
        return nullptr;
    }
    auto* action = new EaseIn(inner, rate);
    action->autorelease();
    return action;
}

EaseIn::EaseIn(ActionInterval* inner, float rate)
    : ActionInterval(inner->getDuration()), m_inner(inner), m_rate(rate) {
    m_inner->retain();
}

EaseIn::~EaseIn() {
    m_inner->release();
}

void EaseIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseIn::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void EaseIn::update(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        m_inner->update(t <= 0.0f ? 0.0f : 1.0f);
        return;
    }
    m_inner->update(std::pow(t, m_rate));
}

EaseIn* EaseIn::copy() const {
    return create(m_inner->copy(), m_rate);
}

ActionInterval* EaseIn::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    return inner != nullptr ? EaseOut::create(inner, m_rate) : nullptr;
}

}  // namespace engine
