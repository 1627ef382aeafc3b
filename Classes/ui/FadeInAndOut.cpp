/*
 * Runs a tagged sequence of fade in, hold and fade out on one sprite, and lets a tap jump ahead in
 * it. Entering the stage or refreshing starts the sequence and notes the start time. A tap
 * compares the clock with that time and steps the running action by what is left before the
 * fade-out. The clock can be replaced by a hook that all panels of this class share.
 */
#include "FadeInAndOut.h"

#include <sys/time.h>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"

namespace {

FadeInAndOut::Clock& clockHook() {
    static FadeInAndOut::Clock hook;
    return hook;
}

}  // namespace

FadeInAndOut::~FadeInAndOut() {
    if (_writing != nullptr) {
        _writing->release();
    }
}

bool FadeInAndOut::init() {
    if (!CCBIPanel::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void FadeInAndOut::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void FadeInAndOut::refreshView() {
    playAni();
}

void FadeInAndOut::playAni() {
    _startTime = getMillSecond();
    // Each new show accepts one tap again.
    _touched = false;
    if (_writing == nullptr) {
        return;
    }
    // Without this an earlier show would go on running and both would set the sprite's opacity.
    _writing->stopActionByTag(kShowTag);
    engine::Action* show =
        engine::Sequence::create({engine::FadeTo::fadeIn(static_cast<float>(_fadeInTime) / 1000.0f),
                                  engine::DelayTime::create(static_cast<float>(_holdTime) / 1000.0f),
                                  engine::FadeTo::fadeOut(static_cast<float>(_fadeOutTime) / 1000.0f)});
    show->setTag(kShowTag);
    _writing->runAction(show);
}

int32_t FadeInAndOut::getMillSecond() const {
    if (clockHook()) {
        return clockHook()();
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u;
    // Going through unsigned keeps the low 32 bits, so the value wraps.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void FadeInAndOut::setClock(Clock clock) {
    clockHook() = std::move(clock);
}

bool FadeInAndOut::ccTouchBegan(engine::Touch*) {
    if (_touched) {
        return false;
    }
    // The tap is used up even when it comes too late to skip anything.
    _touched = true;
    // Differences of a wrapping clock: taken modulo 2^32, read as signed.
    // A clock that went back counts as no time at all.
    int32_t elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(getMillSecond()) - static_cast<uint32_t>(_startTime));
    // Across the wrap, a start of 2147483647 and a reading of -2147483648 still give 1 ms.
    elapsed = elapsed < 0 ? 0 : elapsed;
    const int32_t shown = _fadeInTime + _holdTime;
    engine::Action* show = _writing != nullptr ? _writing->getActionByTag(kShowTag) : nullptr;
    if (show != nullptr && elapsed < shown) {
        // A tap 300 ms into the show steps by 1500 - 300 = 1200 ms, to the end of the hold. At
        // 1700 ms nothing is stepped.
        show->step(static_cast<float>(shown - elapsed) / 1000.0f);
    }
    return false;
}

bool FadeInAndOut::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target != this) {
        return false;
    }
    if (memberName == "writing") {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite == nullptr) {
            engine::EngineLog::log("FadeInAndOut: member \"writing\" is not a sprite");
        } else {
            // Retained before the old sprite is released, so binding the same sprite again cannot
            // free it.
            sprite->retain();
        }
        if (_writing != nullptr) {
            _writing->release();
        }
        // A node of another type leaves this null, and playAni then starts no action.
        _writing = sprite;
    }
    return true;
}
