#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    m_called = false;
}

void CallFunc::update(float) {
    if (m_called) {
        return;
    }
    m_called = true;
    if (m_function) {
        m_function();
    }
}

CallFunc* CallFunc::copy() const {
    return create(m_function);
}

CallFunc* CallFunc::reverse() const {
    return create(m_function);
}

}  // namespace engine
