/*
 * Serves layout timelines along two routes: one sets a property on a node at once, the other
 * builds an action that reaches the end keyframe over a span of time. Both routes share the
 * helpers that turn a custom colour name into a channel and read its two numbers, so a name means
 * the same in either. Names without a branch are traced and otherwise dropped.
 */
#include "AnimateExtendDelegate.h"

#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"
#include "GameActions.h"
#include "Trace.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace {

// The custom colour channel of a property name, or -1.
int customChannel(const std::string& name) {
    if (name == "customAlpha") {
        return 3;
    }
    if (name == "customRed") {
        return 0;
    }
    if (name == "customGreen") {
        return 1;
    }
    if (name == "customBlue") {
        return 2;
    }
    // Lies outside the channels 0 to 3, so callers can test for channel >= 0.
    return -1;
}

// A missing number reads as 0: a value holding only 0.5 yields the pair 0.5 and 0.
float pairAt(const engine::PropValue& value, size_t index) {
    return value.numbers.size() > index ? value.numbers[index] : 0.0f;
}

}  // namespace

void AnimateExtendDelegate::setAnimatedProperty(const std::string& name, engine::Node* node,
                                                const engine::PropValue& value, float) {
    if (node == nullptr) {
        return;
    }
    if (name == "active") {
        // A node of another type is skipped silently; the return below still counts the name as
        // handled, so nothing is traced.
        if (auto* particles = dynamic_cast<CCBPParticleSystemExt*>(node)) {
            particles->setActive(value.asBool());
        }
        return;
    }
    if (name == "lightColor") {
        if (auto* sprite = dynamic_cast<CCSpriteExtend*>(node)) {
            sprite->setLightColor(value.asColor());
        }
        return;
    }
    if (name == "colorLevel") {
        if (auto* sprite = dynamic_cast<CCSpriteExtend*>(node)) {
            sprite->setColorLevel(value.asFloat());
        }
        return;
    }
    if (name == "rotationIsDir") {
        if (auto* particles = dynamic_cast<CCBPParticleSystemExt*>(node)) {
            particles->setRotationIsDir(value.asBool());
        }
        return;
    }
    const int channel = customChannel(name);
    if (channel >= 0) {
        node->setCustomColorPair(channel, pairAt(value, 0), pairAt(value, 1));
        return;
    }
    TRACE("unsupported property name is %s", name.c_str());
}

engine::Action* AnimateExtendDelegate::getAction(const engine::Keyframe* start, const engine::Keyframe& end,
                                                 const std::string& name, engine::Node*) {
    // Without a start keyframe the span runs from time 0: an end at 1.5 gives 1.5, or 1.0 when the
    // start lies at 0.5.
    const float span = end.time - (start != nullptr ? start->time : 0.0f);
    if (name == "active") {
        // An on/off value has nothing in between, so the sequence waits out the span and then
        // applies the end value.
        return engine::Sequence::create(
            {engine::DelayTime::create(span), CCParticleActive::create(end.value.asBool())});
    }
    if (name == "rotationIsDir") {
        return CCParticleRotation::create(span, end.value.asBool());
    }
    const int channel = customChannel(name);
    if (channel >= 0) {
        return CCCustomAction::create(span, pairAt(end.value, 0), pairAt(end.value, 1), channel);
    }
    // "lightColor" and "colorLevel" end here too: they can be set at once but have no action.
    TRACE("no animation can be created for the property %s", name.c_str());
    return nullptr;
}

void AnimateExtendDelegate::playEffect(const std::string& name) {
    ZovGuiManager::registry()->getServices()->playEffect(name);
}
