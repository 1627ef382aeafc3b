/*
 * Shows a picture that acts as a button and takes touches just where its drawn pixels are not
 * transparent. The first hit test renders the node into an image, which is kept until the normal
 * picture changes, and later tests read the alpha from it. A touch runs through began, moved and
 * ended: began decides whether it counts and records that in _ignored, moved cancels the tap once
 * the finger strays, and ended reports the tap to the delegate by id.
 */
#include "CCExtSprite.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "notifymanager.h"

CCExtSprite* CCExtSprite::create(const std::string& frameName, int id) {
    auto* sprite = new CCExtSprite();
    if (!sprite->init() || !sprite->initWithSpFrame(frameName, id)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// The two pictures are children and go with the node; the alpha image is the one thing released by
// hand.
CCExtSprite::~CCExtSprite() {
    dropAlphaImage();
}

bool CCExtSprite::initWithSpFrame(const std::string& frameName, int id) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frameName);
    if (normal == nullptr) {
        return false;
    }
    _normalSprite = normal;
    normal->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(normal);
    // The pressed look without a touch sprite is made through this sprite's custom colour pairs.
    normal->setCustomColorMode(true);
    setContentSize(normal->getContentSize());
    _id = id;
    return true;
}

void CCExtSprite::setNormalSprite(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame == nullptr) {
        // An unknown name is reported on screen, and both the old picture and its kept image stay.
        notifymanager::instance()->showmsg(frameName.c_str(), notifymanager::Notify4, 0.0f);
        return;
    }
    _normalSprite->setDisplayFrame(frame);
    // The kept image is of the old picture.
    dropAlphaImage();
}

// A name without a frame leaves no touch sprite, and showPressed then falls back to scaling and
// lighting the normal picture. The new sprite stays hidden until a press.
void CCExtSprite::setTouchSprite(const std::string& frameName) {
    if (_touchSprite != nullptr) {
        _touchSprite->removeFromParentAndCleanup(true);
        _touchSprite = nullptr;
    }
    _touchSprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (_touchSprite != nullptr) {
        _touchSprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        addChild(_touchSprite);
        _touchSprite->setVisible(false);
    }
}

void CCExtSprite::dropAlphaImage() {
    if (_alphaImage != nullptr) {
        _alphaImage->release();
        _alphaImage = nullptr;
    }
    _imageCached = false;
}

void CCExtSprite::cacheImageAlphaInfo() {
    dropAlphaImage();
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size size = getContentSize();
    // A node too small (or too large) to render keeps no image: no pixel hits.
    engine::RenderTexture* canvas = engine::RenderTexture::create(static_cast<int>(size.width * scale),
                                                                  static_cast<int>(size.height * scale));
    if (canvas != nullptr) {
        // The node is drawn through its own visit, so it is moved to the origin with a zero anchor
        // to land in the canvas's corner. Position and anchor are put back afterwards; a return
        // added in between would leave the node displaced.
        const engine::Vec2 position = getPosition();
        const engine::Vec2 anchor = getAnchorPoint();
        setPosition(0.0f, 0.0f);
        setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        canvas->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        visit();
        canvas->end();
        setAnchorPoint(anchor);
        setPosition(position);
        _alphaImage = canvas->newImage(true);
    }
    // Set even when no image came out, so a failed rendering is not tried again at each touch.
    // dropAlphaImage clears it.
    _imageCached = true;
}

bool CCExtSprite::isTouchInside(engine::Touch* touch) {
    if (!_imageCached) {
        cacheImageAlphaInfo();
    }
    if (touch == nullptr || _alphaImage == nullptr) {
        return false;
    }
    // The node's own bounds test (its content rectangle, edges inside), then
    // the pixel there: the point in node space is the pixel's place.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    if (!engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) {
        return false;
    }
    const float column = std::trunc(local.x);
    // Node space counts y upwards and image rows count from the top, hence the subtraction. In an
    // image 40 high, y 39.5 gives row 0 and y 0.5 gives row 39; y 0 gives 40, which the range test
    // below turns into a miss before the casts to unsigned.
    const float row = std::trunc(static_cast<float>(_alphaImage->getHeight()) - local.y);
    if (column < 0.0f || row < 0.0f || column >= static_cast<float>(_alphaImage->getWidth()) ||
        row >= static_cast<float>(_alphaImage->getHeight())) {
        return false;
    }
    return _alphaImage->getPixel(static_cast<unsigned>(column), static_cast<unsigned>(row)).a != 0;
}

// A picture counts as plain decoration while it has no children and no event lock bits; otherwise
// the engine's search has to look at it.
bool CCExtSprite::isOwnPicture(const engine::Node* child) const {
    return (child == _normalSprite || child == _touchSprite) && child->getChildrenCount() == 0 &&
           (child->getEventLockMode() & EVENT_LOCK_ALL) == 0;
}

// With nothing but its own pictures below it, the sprite reports no touched child, so they do not
// take the touch from it. One other child is enough to hand the whole search to the engine.
engine::Node* CCExtSprite::getTouchedChild(engine::Touch* touch) {
    for (const engine::Node* child : getChildren()) {
        if (!isOwnPicture(child)) {
            return engine::Node::getTouchedChild(touch);
        }
    }
    return nullptr;
}

void CCExtSprite::showPressed() {
    if (_touchSprite != nullptr) {
        _touchSprite->setVisible(true);
        _normalSprite->setVisible(false);
        return;
    }
    _normalSprite->setScale(kPressedScale);
    // The first value of each pair carries the pressed light and goes back to 0 in showNormal; the
    // second is read and written back unchanged.
    for (int channel = 0; channel < 3; ++channel) {
        _normalSprite->setCustomColorPair(channel, kPressedLight,
                                          _normalSprite->getCustomColorPair(channel).y);
    }
}

void CCExtSprite::showNormal() {
    if (_touchSprite != nullptr) {
        _touchSprite->setVisible(false);
        _normalSprite->setVisible(true);
        return;
    }
    _normalSprite->setScale(1.0f);
    for (int channel = 0; channel < 3; ++channel) {
        _normalSprite->setCustomColorPair(channel, 0.0f, _normalSprite->getCustomColorPair(channel).y);
    }
}

// The result is true even for a touch that does not count; _ignored is what makes the later moved
// and ended calls do nothing.
bool CCExtSprite::ccTouchBegan(engine::Touch* touch) {
    if (!_enabled || touch == nullptr) {
        _ignored = true;
        return true;
    }
    _touchStart = touch->getLocationInView();
    if (!isTouchInside(touch)) {
        _ignored = true;
        return true;
    }
    showPressed();
    _moved = false;
    _ignored = false;
    if (_delegate != nullptr) {
        _delegate->ExtSpriteTouchBegin(_id);
    }
    return true;
}

void CCExtSprite::ccTouchMoved(engine::Touch* touch) {
    if (_ignored || touch == nullptr) {
        return;
    }
    const engine::Vec2 location = touch->getLocationInView();
    // Each axis is measured by itself from the starting point. Once _moved is set, coming back to
    // the start does not restore the tap.
    if (std::fabs(location.x - _touchStart.x) > kTapSlop ||
        std::fabs(location.y - _touchStart.y) > kTapSlop) {
        _moved = true;
        showNormal();
    }
}

void CCExtSprite::ccTouchEnded(engine::Touch* touch) {
    if (_ignored || touch == nullptr) {
        return;
    }
    // The normal look returns before the hit test, so an image that has to be rendered again there
    // shows the normal picture, not the pressed one.
    showNormal();
    const bool tapped = !_moved && _delegate != nullptr && isTouchInside(touch);
    _moved = false;
    if (tapped) {
        // The delegate is called last, when the look and _moved are already reset, and no member
        // is used after it.
        _delegate->ExtSpriteTouched(_id);
    }
}

engine::Node* CCExtSprite::getTouchTarget(engine::Touch* touch) {
    // The routing offers the touch to the target it is given (its
    // touch-began runs once, there).
    if (_passThrough != nullptr && isTouchInside(touch)) {
        return _passThrough;
    }
    return engine::Node::getTouchTarget(touch);
}
