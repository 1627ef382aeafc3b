#include "engine/actions/ActionInterval.h"

namespace engine {
namespace {
// Frame deltas are floats; their sum may miss the duration by a rounding step.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ActionInterval* ActionInterval::reverse() const {
    Action::reverse();  // logs
    return nullptr;
}

bool ActionInterval::isDone() const {
    return m_started && m_elapsed + kTimeSlack >= m_duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_started = true;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.0f;
    if (m_duration > 0.0f && m_elapsed + kTimeSlack < m_duration) {
        t = static_cast<float>(m_elapsed / m_duration);
        if (t < 0.0f) {
            t = 0.0f;
        }
    }
    update(t);
}

}  // namespace engine
