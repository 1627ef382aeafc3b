/*
 * Plays finite actions end to end by turning overall progress into seconds and handing each step
 * its own share. The constructor lays out the start times, startWithTarget clears the flags, and
 * update begins and ends steps as time reaches them. A step is started only when its turn comes,
 * so it sees the state its predecessors left.
 */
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
    m_steps.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            // Null entries are dropped and take up no time.
            continue;
        }
        action->retain();
        // Durations 1, 2 and 3 give starts 0, 1 and 3.
        m_steps.push_back(Step{action, start, false, false});
        start += action->getDuration();
    }
    m_duration = static_cast<float>(start);
}

Sequence::~Sequence() {
    for (const Step& step : m_steps) {
        step.action->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Step& step : m_steps) {
        step.begun = false;
        step.ended = false;
    }
}

void Sequence::stop() {
    for (Step& step : m_steps) {
        // Steps that ended were already stopped by update.
        if (step.begun && !step.ended) {
            step.action->stop();
            step.ended = true;
        }
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double total = m_duration;
    const bool atEnd = t >= 1.0f;
    const double now = atEnd ? total : t * total;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].ended) {
            continue;
        }
        FiniteTimeAction* action = m_steps[i].action;
        const double start = m_steps[i].start;
        const double duration = action->getDuration();
        // At the end this test is skipped, so every remaining step still reaches its final state.
        if (!atEnd && now < start) {
            break;
        }
        if (!m_steps[i].begun) {
            m_steps[i].begun = true;
            action->startWithTarget(m_target);
        }
        // A long frame may finish several steps here, in order; a step of no duration begins and
        // ends in one pass.
        if (atEnd || now >= start + duration) {
            action->update(1.0f);
            action->stop();
            m_steps[i].ended = true;
            continue;
        }
        // The duration is above zero here, since now lies between start and start + duration.
        action->update(static_cast<float>((now - start) / duration));
        break;
    }
}

Sequence* Sequence::copy() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_steps.size());
    for (const Step& step : m_steps) {
        copies.push_back(step.action->copy());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    // The actions backwards, each reversed; none when one of them has no reverse.
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        FiniteTimeAction* action = it->action->reverse();
        if (action == nullptr) {
            return nullptr;
        }
        reversed.push_back(action);
    }
    return create(reversed);
}

}  // namespace engine
