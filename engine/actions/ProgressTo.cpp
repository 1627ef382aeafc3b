/*
 * Animates the percentage of a progress timer, with two actions that differ in where the start
 * value comes from. One reads it from the target on start, the other carries it from creation and
 * so can be reversed.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/sprites/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo(duration, percentage);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // For another kind of target m_from keeps its old value, which update then never uses.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        m_from = timer->getPercentage();
    }
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        timer->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
    }
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        // Going from 20 to 80, t = 0.5 sets 50; from t = 1 on, the end value is set exactly.
        timer->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
    }
}

ProgressTo* ProgressTo::copy() const {
    return create(m_duration, m_to);
}

ProgressFromTo* ProgressFromTo::copy() const {
    return create(m_duration, m_from, m_to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(m_duration, m_to, m_from);
}

}  // namespace engine
