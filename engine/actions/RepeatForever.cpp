#include "engine/actions/RepeatForever.h"

#include "engine/core/EngineLog.h"

namespace engine {
namespace {
// A frame longer than this many rounds finishes only these: the clock is
// kept, the work per frame stays bounded.
constexpr unsigned kMaxRoundsPerStep = 1000;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        EngineLog::log("action: repeat forever of nothing refused");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) {
    m_inner->retain();
}

RepeatForever::~RepeatForever() {
    m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_rounds = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_elapsed += dt;
    m_inner->step(dt);
    for (unsigned n = 0; m_inner->isDone() && n < kMaxRoundsPerStep; ++n) {
        const double over = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        ++m_rounds;
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() <= 0.0f) {
            break;
        }
        // The new round begins at once (its first instant actions fire now)
        // and takes the time the last one did not use.
        m_inner->step(static_cast<float>(over > 0.0 ? over : 0.0));
    }
}

RepeatForever* RepeatForever::copy() const {
    return create(m_inner->copy());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    return inner != nullptr ? create(inner) : nullptr;
}

}  // namespace engine
