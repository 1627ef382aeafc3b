/*
 * Turns a button's touch events into level-up steps. An accepted touch-down runs one step at once
 * and arms a repeating timer on the owner node; the timer calls tick, which asks the step function
 * and counts refusals. _running and _failures decide whether a tick acts, while the other events
 * or stop() take the timer away.
 */
#include "LevelUpHold.h"

#include <utility>

#include "Trace.h"
#include "ZovUtil.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Control.h"

namespace card {

namespace {

constexpr const char* kTimer = "levelUpHold";

// A function-local static holds the replaceable clock; while it is null, now() reads
// xMstimeGetTime.
LevelUpHold::WallClock& wallClock() {
    static LevelUpHold::WallClock clock = nullptr;
    return clock;
}

}  // namespace

void LevelUpHold::setWallClock(WallClock clock) {
    wallClock() = clock;
}

uint64_t LevelUpHold::now() {
    return wallClock() != nullptr ? wallClock()() : xMstimeGetTime();
}

LevelUpHold::LevelUpHold(engine::Node* owner, std::function<bool()> step, std::string tooFast)
    : _owner(owner), _step(std::move(step)), _tooFast(std::move(tooFast)) {}

void LevelUpHold::onControlEvent(unsigned event) {
    switch (event) {
        case engine::Control::TOUCH_DOWN: {
            // With the last accepted press at 1000, one at 1399 is ignored and one at 1400 passes.
            // Ignored presses do not move _lastTouchDown, so rapid tapping cannot extend the wait.
            const uint64_t time = now();
            // A clock that went back counts as a fresh press.
            if (time >= _lastTouchDown && time - _lastTouchDown < kGuardMs) {
                TRACE("%s", _tooFast.c_str());
                return;
            }
            _lastTouchDown = time;
            _failures = 0;
            _running = true;
            tick();
            if (_owner != nullptr) {
                // Removes a timer left from an earlier hold, so the first delay counts from this
                // press.
                stopTicks();
                _owner->schedule(
                    kTimer, [this](float) { tick(); }, kInterval, engine::Scheduler::REPEAT_FOREVER,
                    kFirstDelay);
            }
            return;
        }
        case engine::Control::DRAG_OUTSIDE:
            _failures = 0;
            stopTicks();
            return;
        case engine::Control::TOUCH_UP_INSIDE:
            _running = false;
            stopTicks();
            return;
        case engine::Control::TOUCH_UP_OUTSIDE:
            _failures = 0;
            _running = false;
            stopTicks();
            return;
        case engine::Control::TOUCH_CANCEL:
            _failures = 0;
            stopTicks();
            return;
        default:
            TRACE("level-up button event %u", event);
            return;
    }
}

void LevelUpHold::tick() {
    // Refusals add up across the hold and a success does not reset them. The third makes _failures
    // 3, above kMostFailures, and later ticks return here.
    if (_failures > kMostFailures || !_running || !_step) {
        return;
    }
    if (!_step()) {
        ++_failures;
    }
}

void LevelUpHold::stop() {
    _running = false;
    stopTicks();
}

bool LevelUpHold::isRepeating() const {
    return _owner != nullptr && _owner->isScheduled(kTimer);
}

void LevelUpHold::stopTicks() {
    if (_owner != nullptr) {
        _owner->unschedule(kTimer);
    }
}

}  // namespace card
