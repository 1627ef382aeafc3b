/*
 * Drives several child actions from one clock: each update turns the group's progress into the
 * child's own and stops a child once that reaches 1. The m_ended flags run parallel to m_actions
 * and keep a finished child from being updated or stopped again until the next start.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Spawn(actions);
    action->autorelease();
    return action;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            action->retain();
            m_actions.push_back(action);
            m_duration = std::max(m_duration, action->getDuration());
        }
    }
    m_ended.assign(m_actions.size(), false);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_ended.assign(m_actions.size(), false);
    for (FiniteTimeAction* action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // A child that update() finished has already been stopped there.
        if (!m_ended[i]) {
            m_actions[i]->stop();
            m_ended[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_ended[i]) {
            continue;
        }
        const float duration = m_actions[i]->getDuration();
        // Staying at 1 ends a child of zero duration on the first update and, at t = 1, every
        // child still running, whatever the rounding.
        float local = 1.0f;
        if (t < 1.0f && duration > 0.0f) {
            // With children of 1 and 4 seconds, t = 0.125 is half a second in: the first gets 0.5,
            // the second 0.125.
            local = std::min(1.0f, t * m_duration / duration);
        }
        m_actions[i]->update(local);
        if (local >= 1.0f) {
            m_actions[i]->stop();
            m_ended[i] = true;
        }
    }
}

Spawn* Spawn::copy() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions) {
        copies.push_back(action->copy());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        // One child without a reverse refuses the whole group; the constructor would drop the null
        // and silently leave that child out.
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
