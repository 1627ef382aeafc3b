/*
 * Keeps one value inside an allowed range and draws it as a thumb position and a cut progress
 * picture. A touch becomes a point in the slider's own space, valueForLocation turns the point
 * into a value, and setValue clamps it, lays out the pictures and then tells the listeners. The
 * range setters end in the same clamping, so a value left outside new limits is pulled back in.
 */
#include "engine/ui/ControlSlider.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/sprites/Sprite.h"

namespace engine {

ControlSlider* ControlSlider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (track == nullptr || progress == nullptr || thumb == nullptr) {
        return nullptr;
    }
    auto* slider = new ControlSlider();
    slider->initWithSprites(track, progress, thumb);
    slider->autorelease();
    return slider;
}

ControlSlider* ControlSlider::create() {
    auto* slider = new ControlSlider();
    slider->Control::init();
    slider->autorelease();
    return slider;
}

bool ControlSlider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    Control::init();
    m_track = track;
    m_progress = progress;
    m_thumb = thumb;
    setContentSize(track->getContentSize());
    track->setAnchorPoint(Vec2(0.0f, 0.0f));
    track->setPosition(0.0f, 0.0f);
    addChild(track, 0);
    progress->setAnchorPoint(Vec2(0.0f, 0.0f));
    progress->setPosition(0.0f, 0.0f);
    addChild(progress, 1);
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(thumb, 2);
    // Has to come last: it reads the content size and places the thumb, which has had no position
    // until here.
    needsLayout();
    return true;
}

// Takes the member by reference, so a sprite made here is stored in the slider. One that exists
// already keeps its anchor and z-order.
Sprite* ControlSlider::pictureSprite(Sprite*& sprite, int zOrder, const Vec2& anchor) {
    if (sprite == nullptr) {
        sprite = Sprite::create();
        sprite->setAnchorPoint(anchor);
        addChild(sprite, zOrder);
    }
    return sprite;
}

void ControlSlider::setTrackSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    Sprite* track = pictureSprite(m_track, 0, Vec2(0.0f, 0.0f));
    track->setPosition(0.0f, 0.0f);
    track->setDisplayFrame(frame);
    setContentSize(track->getContentSize());
    needsLayout();
}

void ControlSlider::setProgressSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    Sprite* progress = pictureSprite(m_progress, 1, Vec2(0.0f, 0.0f));
    progress->setPosition(0.0f, 0.0f);
    progress->setDisplayFrame(frame);
    needsLayout();
}

void ControlSlider::setThumbSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    pictureSprite(m_thumb, 2, Vec2(0.5f, 0.5f))->setDisplayFrame(frame);
    needsLayout();
}

void ControlSlider::setValue(float value) {
    value = std::max(m_minimumAllowed, std::min(m_maximumAllowed, value));
    // Compared after clamping, so a finger dragged on past the allowed maximum raises
    // VALUE_CHANGED once, not on each move.
    if (value == m_value) {
        return;
    }
    m_value = value;
    needsLayout();
    sendActionsForControlEvents(VALUE_CHANGED);
}

void ControlSlider::setMinimumValue(float value) {
    m_minimum = value;
    m_minimumAllowed = value;
    if (m_maximum < m_minimum) {
        m_maximum = m_minimum + 1.0f;
    }
    m_maximumAllowed = std::max(m_maximumAllowed, m_minimumAllowed);
    setValue(m_value);
    // setValue returns early when the value stands, but the thumb's place still shifts with the
    // range. With maximum 10 and value 5, raising the minimum from 0 to 2 moves it from 50% to
    // 37.5%.
    needsLayout();
}

void ControlSlider::setMaximumValue(float value) {
    m_maximum = value;
    m_maximumAllowed = value;
    if (m_minimum > m_maximum) {
        m_minimum = m_maximum - 1.0f;
    }
    m_minimumAllowed = std::min(m_minimumAllowed, m_maximumAllowed);
    setValue(m_value);
    needsLayout();
}

void ControlSlider::setMinimumAllowedValue(float value) {
    m_minimumAllowed = std::max(m_minimum, std::min(value, m_maximumAllowed));
    // No layout of its own is needed: thumb and progress are placed by the full range, which the
    // allowed limits don't alter.
    setValue(m_value);
}

void ControlSlider::setMaximumAllowedValue(float value) {
    m_maximumAllowed = std::min(m_maximum, std::max(value, m_minimumAllowed));
    setValue(m_value);
}

float ControlSlider::valueForLocation(const Vec2& local) const {
    const float width = getContentSize().width;
    const float percent = width > 0.0f ? std::max(0.0f, std::min(1.0f, local.x / width)) : 0.0f;
    // Spans the full range; the allowed limits are applied later by setValue. On a 200 wide slider
    // from 0 to 10, x = 50 gives 2.5 and x = -20 gives 0. A slider without width gives the
    // minimum.
    return m_minimum + percent * (m_maximum - m_minimum);
}

void ControlSlider::needsLayout() {
    const float range = m_maximum - m_minimum;
    const float percent = range != 0.0f ? (m_value - m_minimum) / range : 0.0f;
    const Size size = getContentSize();
    if (m_thumb != nullptr) {
        m_thumb->setPosition(percent * size.width, size.height / 2.0f);
    }
    if (m_progress != nullptr) {
        Rect rect = m_progress->getTextureRect();
        // Only the width is cut, so the picture keeps its left part. At 25% of a 200 wide track it
        // shows 50, whatever the width of its own frame.
        rect.size.width = (m_track != nullptr ? m_track->getContentSize().width : size.width) * percent;
        m_progress->setTextureRect(rect);
    }
}

bool ControlSlider::ccTouchBegan(Touch* touch) {
    if (m_tracking || !isEnabled() || !hasVisibleParents() || !isTouchInside(touch)) {
        return false;
    }
    m_tracking = true;
    setHighlighted(true);
    sendActionsForControlEvents(TOUCH_DOWN);
    setValue(valueForLocation(convertToNodeSpace(touch->getLocation())));
    return true;
}

void ControlSlider::ccTouchMoved(Touch* touch) {
    if (m_tracking) {
        // There is no inside test: a finger that slides off the control still drives the value,
        // held at the ends by valueForLocation.
        setValue(valueForLocation(convertToNodeSpace(touch->getLocation())));
    }
}

void ControlSlider::ccTouchEnded(Touch* touch) {
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? TOUCH_UP_INSIDE : TOUCH_UP_OUTSIDE);
}

void ControlSlider::ccTouchCancelled(Touch*) {
    if (m_tracking) {
        m_tracking = false;
        setHighlighted(false);
        sendActionsForControlEvents(TOUCH_CANCEL);
    }
}

}  // namespace engine
