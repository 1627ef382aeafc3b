#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* action = new Sequence(actions);
    action->autorelease();
    return action;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    double start = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            continue;
        }
        action->retain();
        m_actions.push_back(action);
        m_starts.push_back(start);
        start += action->getDuration();
    }
    m_duration = static_cast<float>(start);
    m_begun.assign(m_actions.size(), false);
    m_ended.assign(m_actions.size(), false);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_begun.assign(m_actions.size(), false);
    m_ended.assign(m_actions.size(), false);
}

void Sequence::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_begun[i] && !m_ended[i]) {
            m_actions[i]->stop();
            m_ended[i] = true;
        }
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double total = m_duration;
    const bool atEnd = t >= 1.0f;
    const double now = atEnd ? total : t * total;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_ended[i]) {
            continue;
        }
        FiniteTimeAction* action = m_actions[i];
        const double start = m_starts[i];
        const double duration = action->getDuration();
        if (!atEnd && now < start) {
            break;
        }
        if (!m_begun[i]) {
            m_begun[i] = true;
            action->startWithTarget(m_target);
        }
        if (atEnd || now >= start + duration) {
            action->update(1.0f);
            action->stop();
            m_ended[i] = true;
            continue;
        }
        action->update(static_cast<float>((now - start) / duration));
        break;
    }
}

Sequence* Sequence::copy() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions) {
        copies.push_back(action->copy());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    // The actions backwards, each reversed; none when one of them has no reverse.
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* action = (*it)->reverse();
        if (action == nullptr) {
            return nullptr;
        }
        reversed.push_back(action);
    }
    return create(reversed);
}

}  // namespace engine
