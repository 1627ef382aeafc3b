/*
 * Builds a tile marker from one of three cached frames and pulses its size, and for two kinds its
 * opacity. create fixes the kind, which picks the frame there and the pulse in getAnimateAction;
 * runAnimate puts the sprite in the state where that pulse begins and ends, then repeats it.
 */
#include "SkillAreaAni.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

const char* frameOf(int kind) {
    switch (kind) {
        case SkillAreaAni::kOwnKind:
            return "ourtarget.png";
        case SkillAreaAni::kEnemyKind:
            return "enemytarget.png";
        case SkillAreaAni::kWarningKind:
            return "readytarget.png";
        default:
            return nullptr;
    }
}

}  // namespace

SkillAreaAni* SkillAreaAni::create(int kind) {
    const char* name = frameOf(kind);
    engine::SpriteFrame* frame =
        name != nullptr ? engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) : nullptr;
    if (frame == nullptr) {
        return nullptr;
    }
    auto* marker = new SkillAreaAni();
    // Not autoreleased yet, so a failed init has to delete it by hand.
    if (!marker->initWithSpriteFrame(frame)) {
        delete marker;
        return nullptr;
    }
    marker->_kind = kind;
    marker->autorelease();
    return marker;
}

void SkillAreaAni::runAnimate() {
    // Without this a second call would run two pulses on the same sprite.
    stopAllActions();
    setScale(1.0f);
    if (_kind == kEnemyKind) {
        // Equals the last value of the fade, as 255 does for a warning, so the first round starts
        // like the later ones.
        setOpacity(50);
    } else if (_kind == kWarningKind) {
        setOpacity(255);
    }
    runAction(engine::RepeatForever::create(getAnimateAction()));
}

engine::ActionInterval* SkillAreaAni::getAnimateAction() const {
    using engine::FadeTo;
    using engine::ScaleTo;
    using engine::Sequence;
    switch (_kind) {
        case kEnemyKind:
            // Both sequences last 1 second, 0.33 + 0.67 and 0.4 + 0.6, so size and opacity stay in
            // step over the rounds.
            return engine::Spawn::create(
                {Sequence::create({ScaleTo::create(0.33f, 1.05f), ScaleTo::create(0.67f, 1.0f)}),
                 Sequence::create({FadeTo::create(0.4f, 240), FadeTo::create(0.6f, 50)})});
        case kWarningKind:
            // Half as fast: 0.7 + 1.3 and 0.8 + 1.2 both make 2 seconds.
            return engine::Spawn::create(
                {Sequence::create({ScaleTo::create(0.7f, 1.05f), ScaleTo::create(1.3f, 1.0f)}),
                 Sequence::create({FadeTo::create(0.8f, 100), FadeTo::create(1.2f, 255)})});
        default:
            return Sequence::create({ScaleTo::create(0.5f, 1.05f), ScaleTo::create(0.5f, 1.0f)});
    }
}
