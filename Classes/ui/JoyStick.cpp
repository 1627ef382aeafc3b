/*
 * Turns a touch into one of eight directions while a thumb picture follows the finger.
 * joyStickInit must run first, because it adds both pictures and sets the centre and radius that
 * the touch code measures from. A touch that begins on the background sets the pressed flag, and
 * moves and the end of a touch do nothing without it. While pressed, each touch point goes through
 * getRad and getDirection to sendDirection, and the end of the press sends DIRECTION_NONE.
 */
#include "JoyStick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ShowFrame.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/EngineLog.h"
#include "engine/input/Touch.h"
#include "engine/sprites/Sprite.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

JoyStick* JoyStick::create(const std::string& normalThumb, const std::string& pressedThumb,
                           const std::string& background) {
    JoyStick* stick = create();
    if (stick != nullptr) {
        stick->joyStickInit(normalThumb, pressedThumb, background);
    }
    return stick;
}

void JoyStick::joyStickInit(const std::string& normalThumb, const std::string& pressedThumb,
                            const std::string& background) {
    _normalThumb = normalThumb;
    _pressedThumb = pressedThumb;
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(background);
    engine::Size square;
    if (back != nullptr) {
        const engine::Size size = back->getContentSize();
        // The larger side makes the square, so a 120 by 100 background gives a centre of (60, 60)
        // and a radius of 60.
        const float side = std::max(size.width, size.height);
        square = engine::Size(side, side);
    }
    setContentSize(square);
    const engine::Vec2 middle(square.width * 0.5f, square.height * 0.5f);
    if (back != nullptr) {
        back->setPosition(middle);
        back->setVisible(false);
        addChild(back, 0, kBackgroundTag);
    }
    if (engine::Sprite* thumb = engine::Sprite::createWithSpriteFrameName(normalThumb)) {
        thumb->setPosition(middle);
        thumb->setVisible(false);
        addChild(thumb, 0, kThumbTag);
    }
    _centre = middle;
    _radius = square.width * 0.5f;
}

// Looked up by tag on each call, so the result is null when the picture could not be created, and
// callers check for that.
engine::Sprite* JoyStick::getThumb() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kThumbTag));
}

engine::Sprite* JoyStick::getBackground() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kBackgroundTag));
}

void JoyStick::startJoyStick(bool) {
    for (engine::Node* part :
         {static_cast<engine::Node*>(getThumb()), static_cast<engine::Node*>(getBackground())}) {
        if (part != nullptr) {
            part->setVisible(true);
        }
    }
}

void JoyStick::stopJoyStick() {
    for (engine::Node* part :
         {static_cast<engine::Node*>(getThumb()), static_cast<engine::Node*>(getBackground())}) {
        if (part != nullptr) {
            part->setVisible(false);
        }
    }
}

float JoyStick::getRad(const engine::Vec2& from, const engine::Vec2& to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double distance = std::sqrt(dy * dy + dx * dx);
    if (distance == 0.0) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // Rounding could push the ratio just past 1, where acos gives NaN and the direction would be
    // lost, hence the clamp. acos covers only 0 to pi, so the sign comes from y: from (50, 50) to
    // (50, 20) the ratio is 0, acos gives about 1.57, and the result is -1.57, which getDirection
    // reads as down.
    const float angle = static_cast<float>(std::acos(std::clamp(dx / distance, -1.0, 1.0)));
    return to.y < from.y ? -angle : angle;
}

engine::Vec2 JoyStick::getAnglePosition(float distance, float angle) {
    return engine::Vec2(distance * std::cos(angle), distance * std::sin(angle));
}

// Each direction covers 45 degrees, with the lower bound included and the upper one left out. NaN
// fails every comparison and so falls through to DIRECTION_NONE.
JoyStick::ActionDirection JoyStick::getDirection(float angle) {
    const float d = angle * kDegreesPerRadian;
    if (d >= 67.5f && d < 112.5f) {
        return DIRECTION_UP;
    }
    if (d >= 22.5f && d < 67.5f) {
        return DIRECTION_UP_RIGHT;
    }
    if (d >= -22.5f && d < 22.5f) {
        return DIRECTION_RIGHT;
    }
    if (d >= -67.5f && d < -22.5f) {
        return DIRECTION_DOWN_RIGHT;
    }
    if (d >= -112.5f && d < -67.5f) {
        return DIRECTION_DOWN;
    }
    if (d >= -157.5f && d < -112.5f) {
        return DIRECTION_DOWN_LEFT;
    }
    // Left spans the jump from 180 to -180 degrees, so its two halves are joined with "or", unlike
    // the other ranges.
    if (d >= 157.5f || d < -157.5f) {
        return DIRECTION_LEFT;
    }
    if (d >= 112.5f && d < 157.5f) {
        return DIRECTION_UP_LEFT;
    }
    return DIRECTION_NONE;
}

void JoyStick::sendDirection(ActionDirection) {}

bool JoyStick::ccTouchBegan(engine::Touch* touch) {
    engine::Sprite* thumb = getThumb();
    if (thumb == nullptr) {
        return false;
    }
    engine::Sprite* back = getBackground();
    if (back == nullptr) {
        return true;
    }
    // The background's bounding box is in the stick's own coordinates, so the touch must be
    // converted before the test.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!back->boundingBox().containsPoint(point)) {
        return false;
    }
    _pressed = true;
    ui::showFrame(thumb, _pressedThumb);
    thumb->setPosition(point);
    sendDirection(getDirection(getRad(_centre, point)));
    return true;
}

void JoyStick::ccTouchMoved(engine::Touch* touch) {
    engine::Sprite* thumb = getThumb();
    if (!_pressed || thumb == nullptr) {
        return;
    }
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const float angle = getRad(_centre, point);
    const double dx = static_cast<double>(point.x) - _centre.x;
    const double dy = static_cast<double>(point.y) - _centre.y;
    // At the centre there is no angle to follow: the thumb stays on the finger.
    if (!std::isnan(angle) && std::sqrt(dx * dx + dy * dy) >= _radius) {
        // Beyond the radius the thumb stays on the rim in the finger's direction. With centre (50,
        // 50) and radius 50, a finger at (50, 130) puts it at (50, 100).
        const engine::Vec2 rim = getAnglePosition(_radius, angle);
        thumb->setPosition(_centre.x + rim.x, _centre.y + rim.y);
    } else {
        thumb->setPosition(point);
    }
    const ActionDirection direction = getDirection(angle);
    sendDirection(direction);
    engine::EngineLog::log("direction=%d", static_cast<int>(direction));
}

void JoyStick::ccTouchEnded(engine::Touch*) {
    if (!_pressed) {
        return;
    }
    engine::Sprite* thumb = getThumb();
    if (thumb != nullptr && getBackground() != nullptr) {
        // Ends any glide still running, so that only the new one moves the thumb back to the
        // centre.
        thumb->stopAllActions();
        thumb->runAction(engine::MoveTo::create(kReturnSeconds, _centre));
    }
    _pressed = false;
    if (thumb != nullptr) {
        ui::showFrame(thumb, _normalThumb);
    }
    // Tells the receiver that the last direction no longer holds.
    sendDirection(DIRECTION_NONE);
}

void JoyStick::ccTouchCancelled(engine::Touch* touch) {
    ccTouchEnded(touch);
}

void JoyStick::onEnter() {
    Panel::onEnter();
    startJoyStick(true);
}

void JoyStick::onExit() {
    stopJoyStick();
    Panel::onExit();
}
