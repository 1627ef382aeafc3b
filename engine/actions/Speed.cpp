/*
 * Feeds scaled frame times to an inner action and leaves it to decide when the whole is done. No
 * elapsed time is kept here, which is why the factor can change midway.
 */
#include "engine/actions/Speed.h"

#include "engine/core/EngineLog.h"

namespace engine {
namespace {
// A negative factor would run time backwards through an action built to go
// forwards; it stops the action instead.
float clampFactor(float factor) {
    // NaN compares false and so becomes 0 as well.
    return factor > 0.0f ? factor : 0.0f;
}
}  // namespace

Speed* Speed::create(ActionInterval* action, float factor) {
    if (action == nullptr) {
        EngineLog::log("action: speed of nothing refused");
        return nullptr;
    }
    auto* speed = new Speed(action, factor);
    speed->autorelease();
    return speed;
}

Speed::Speed(ActionInterval* action, float factor) : m_inner(action), m_factor(clampFactor(factor)) {
    m_inner->retain();
}

Speed::~Speed() {
    m_inner->release();
}

bool Speed::isDone() const {
    return m_inner->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // A factor of 2 turns a frame of 0.02 seconds into 0.04.
    m_inner->step(dt * m_factor);
}

void Speed::setSpeed(float factor) {
    m_factor = clampFactor(factor);
}

Speed* Speed::copy() const {
    return create(m_inner->copy(), m_factor);
}

Speed* Speed::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    // Checked here so that an inner action with no reverse gives null without the log line of
    // create().
    return inner != nullptr ? create(inner, m_factor) : nullptr;
}

}  // namespace engine
