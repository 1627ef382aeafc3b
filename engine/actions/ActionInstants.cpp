#include "engine/actions/ActionInstants.h"

#include "engine/nodes/Node.h"

namespace engine {
namespace {
template <class T>
T* made(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

Show* Show::create() {
    return made(new Show());
}

void Show::update(float) {
    if (m_target != nullptr) {
        m_target->setVisible(true);
    }
}

Show* Show::copy() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return made(new Hide());
}

void Hide::update(float) {
    if (m_target != nullptr) {
        m_target->setVisible(false);
    }
}

Hide* Hide::copy() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

Place* Place::create(const Vec2& position) {
    return made(new Place(position));
}

void Place::update(float) {
    if (m_target != nullptr) {
        m_target->setPosition(m_position);
    }
}

Place* Place::copy() const {
    return create(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return made(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    if (m_target != nullptr) {
        m_target->removeFromParentAndCleanup(m_cleanup);
    }
}

RemoveSelf* RemoveSelf::copy() const {
    return create(m_cleanup);
}

}  // namespace engine
