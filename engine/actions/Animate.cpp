#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/core/EngineLog.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        EngineLog::log("action: animate without an animation refused");
        return nullptr;
    }
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())),
      m_animation(animation) {
    m_animation->retain();
    const float total = animation->getTotalDelayUnits();
    float units = 0.0f;
    for (const Animation::Frame& frame : animation->getFrames()) {
        m_splitTimes.push_back(total > 0.0f ? units / total : 0.0f);
        units += frame.delayUnits;
    }
}

Animate::~Animate() {
    if (m_originalFrame != nullptr) {
        m_originalFrame->release();
    }
    m_animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_originalFrame != nullptr) {
        m_originalFrame->release();
        m_originalFrame = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame()) {
        m_originalFrame = sprite->displayFrame();
        m_originalFrame->retain();
    }
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::stop() {
    if (m_originalFrame != nullptr) {
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
            sprite->setDisplayFrame(m_originalFrame);
        }
        m_originalFrame->release();
        m_originalFrame = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    if (t < 1.0f) {
        const float loops = t * static_cast<float>(m_animation->getLoops());
        const auto loop = static_cast<unsigned>(loops);
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        t = loops - std::floor(loops);
    }
    for (size_t i = m_nextFrame; i < frames.size(); ++i) {
        if (m_splitTimes[i] > t) {
            break;
        }
        sprite->setDisplayFrame(frames[i].spriteFrame);
        m_nextFrame = i + 1;
    }
}

Animate* Animate::copy() const {
    return create(m_animation->clone());
}

Animate* Animate::reverse() const {
    return create(m_animation->clone(true));
}

}  // namespace engine
