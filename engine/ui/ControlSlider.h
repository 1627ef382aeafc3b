#pragma once
// A horizontal slider: a track, a progress picture revealed up to the value
// and a thumb at the value's place. A touch that begins on the track (the
// control's content rectangle) moves the value to the finger and follows it;
// each change raises VALUE_CHANGED. Values are clamped to the allowed range,
// which is clamped to [minimum, maximum].
//
// A slider made without pictures (`create()`, as the layout reader makes it)
// takes them one by one through the frame setters: each makes its sprite
// when it is missing, shows the frame and lays the slider out again; the
// track gives the slider its size. Until a picture exists, layout skips it.
#include "engine/ui/Control.h"

namespace engine {

class Sprite;
class SpriteFrame;

class ControlSlider : public Control {
  public:
    // Null when any picture is missing.
    static ControlSlider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    static ControlSlider* create();
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    void setValue(float value);
    float getValue() const { return m_value; }
    void setMinimumValue(float value);
    float getMinimumValue() const { return m_minimum; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return m_maximum; }
    void setMinimumAllowedValue(float value);
    void setMaximumAllowedValue(float value);
    float getMinimumAllowedValue() const { return m_minimumAllowed; }
    float getMaximumAllowedValue() const { return m_maximumAllowed; }

    Sprite* getTrackSprite() const { return m_track; }
    Sprite* getProgressSprite() const { return m_progress; }
    Sprite* getThumbSprite() const { return m_thumb; }
    // Null frames change nothing.
    void setTrackSpriteFrame(SpriteFrame* frame);
    void setProgressSpriteFrame(SpriteFrame* frame);
    void setThumbSpriteFrame(SpriteFrame* frame);
    // The value a point in the slider's space stands for.
    float valueForLocation(const Vec2& local) const;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

  protected:
    ControlSlider() = default;
    void needsLayout() override;

  private:
    // The sprite at that z-order, made (with the anchor) when missing.
    Sprite* pictureSprite(Sprite*& sprite, int zOrder, const Vec2& anchor);

    Sprite* m_track = nullptr;  // children
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    float m_value = 0.0f;
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    float m_minimumAllowed = 0.0f;
    float m_maximumAllowed = 1.0f;
    bool m_tracking = false;
};

}  // namespace engine
