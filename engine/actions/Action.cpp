#include "engine/actions/Action.h"

#include "engine/core/EngineLog.h"

namespace engine {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

Action* Action::reverse() const {
    EngineLog::log("action: this kind of action has no reverse");
    return nullptr;
}

}  // namespace engine
