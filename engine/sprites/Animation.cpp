/*
 * Builds frame animations and keeps a process-wide list of them by name. An animation grows only
 * through addSpriteFrame, which retains the frame and adds its delay to a running total, so the
 * duration is known without walking the frames. The cache holds one reference per entry and hands
 * out borrowed pointers.
 */
#include "engine/sprites/Animation.h"

#include <cmath>

#include "engine/textures/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

// Three frames at a delay of 0.2 give 3 total units and a duration of 0.6 seconds per loop.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame, 1.0f);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (Frame& frame : m_frames) {
        frame.spriteFrame->release();
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame == nullptr) {
        return;
    }
    // The total is only ever added to, so a single NaN or infinity let in here would spoil the
    // duration for good.
    if (!std::isfinite(delayUnits) || delayUnits < 0.0f) {
        delayUnits = 0.0f;
    }
    frame->retain();
    m_frames.push_back(Frame{frame, delayUnits});
    m_totalDelayUnits += delayUnits;
}

// Frames go through addSpriteFrame so that the copy retains each one and rebuilds its own delay
// total.
Animation* Animation::clone(bool reversed) const {
    Animation* copy = create();
    if (reversed) {
        for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
            copy->addSpriteFrame(it->spriteFrame, it->delayUnits);
        }
    } else {
        for (const Frame& frame : m_frames) {
            copy->addSpriteFrame(frame.spriteFrame, frame.delayUnits);
        }
    }
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

namespace {
AnimationCache* g_cache = nullptr;
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (g_cache == nullptr) {
        g_cache = new AnimationCache();
    }
    return g_cache;
}

void AnimationCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

AnimationCache::~AnimationCache() {
    for (auto& entry : m_animations) {
        entry.second->release();
    }
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation == nullptr) {
        return;
    }
    // Retained first, so that storing the same animation again under its name does not free it in
    // the release below.
    animation->retain();
    for (auto& entry : m_animations) {
        if (entry.first == name) {
            entry.second->release();
            entry.second = animation;
            return;
        }
    }
    m_animations.emplace_back(name, animation);
}

// A linear search; the caller must retain the result to keep it past its removal or replacement.
Animation* AnimationCache::animationByName(const std::string& name) const {
    for (const auto& entry : m_animations) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return nullptr;
}

// An unknown name changes nothing. At most one entry can match, since addAnimation replaces
// duplicates, so the loop stops at the first.
void AnimationCache::removeAnimationByName(const std::string& name) {
    for (auto it = m_animations.begin(); it != m_animations.end(); ++it) {
        if (it->first == name) {
            it->second->release();
            m_animations.erase(it);
            return;
        }
    }
}

}  // namespace engine
