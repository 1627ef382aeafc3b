#pragma once
// A sprite-frame animation: frames shown in order, each for its delay units
// times the delay per unit, the whole played `loops` times. With
// restoreOriginalFrame the sprite gets back the frame it showed before the
// animation when the animation stops.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
  public:
    struct Frame {
        SpriteFrame* spriteFrame;  // retained by the animation
        float delayUnits;
    };

    static Animation* create();
    // Every frame one unit long; null frames are left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    ~Animation() override;

    // Negative or non-finite delays count as 0.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    const std::vector<Frame>& getFrames() const { return m_frames; }
    float getTotalDelayUnits() const { return m_totalDelayUnits; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds > 0.0f ? seconds : 0.0f; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    // delay per unit x total delay units (one loop).
    float getDuration() const { return m_delayPerUnit * m_totalDelayUnits; }

    // A new animation with the same frames (shared), delays and settings;
    // `reversed` puts the frames in the opposite order.
    Animation* clone(bool reversed = false) const;

  private:
    Animation() = default;

    std::vector<Frame> m_frames;
    float m_totalDelayUnits = 0.0f;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

// Animations by name, for the process (retained while cached).
class AnimationCache {
  public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    size_t getAnimationCount() const { return m_animations.size(); }

  private:
    AnimationCache() = default;
    ~AnimationCache();

    std::vector<std::pair<std::string, Animation*>> m_animations;
};

}  // namespace engine
