/*
 * Relays the touches of an inner control button to one listener. `create` makes and initialises
 * the node, `init` points the control's events at this object, and each handler passes its event
 * on with this button as the sender. The two objects refer to each other, so the destructor first
 * cuts the control's link back and then drops its own reference. `init` succeeds even when no
 * control could be made.
 */
#include "ZovButton.h"

#include "PanelBinding.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"

ZovButton* ZovButton::create(const std::string& normalFrame, const std::string& highlightedFrame,
                             const std::string& foregroundFrame) {
    ZovButton* button = new ZovButton();
    if (!button->init(normalFrame, highlightedFrame, foregroundFrame)) {
        // Not yet autoreleased and held by nobody else, so it is deleted outright; the destructor
        // copes with a control that was never made.
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

ZovButton::~ZovButton() {
    if (_button != nullptr) {
        // Whoever else holds the control must not reach this button through it.
        _button->removeTargetWithActionForControlEvents(this, ~0u);
    }
    ui::releaseRetained(_button);
}

bool ZovButton::init(const std::string& normalFrame, const std::string& highlightedFrame,
                     const std::string& foregroundFrame) {
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Scale9Sprite* normal = engine::Scale9Sprite::createWithSpriteFrameName(normalFrame)) {
        _button = engine::ControlButton::create();
        // The member holds a reference besides the child list's, so the pointer is still good in
        // the destructor even if the control was taken out of this node.
        _button->retain();
        _button->setBackgroundSpriteForState(normal, engine::Control::STATE_NORMAL);
        _button->setPreferredSize(normal->getOriginalSize());
        if (engine::Scale9Sprite* lit = engine::Scale9Sprite::createWithSpriteFrameName(highlightedFrame)) {
            _button->setBackgroundSpriteForState(lit, engine::Control::STATE_HIGHLIGHTED);
        }
        _button->addTargetWithActionForControlEvents(this, engine::controlHandler(this, &ZovButton::btnClick),
                                                     engine::Control::TOUCH_UP_INSIDE);
        _button->addTargetWithActionForControlEvents(
            this, engine::controlHandler(this, &ZovButton::btnClickDown), engine::Control::TOUCH_DOWN);
        _button->addTargetWithActionForControlEvents(
            this, engine::controlHandler(this, &ZovButton::btnClickUpOutside),
            engine::Control::TOUCH_UP_OUTSIDE);
        addChild(_button);
    }
    if (engine::Sprite* foreground = engine::Sprite::createWithSpriteFrameName(foregroundFrame)) {
        // Order 1 draws it above the control, and the tag is how `getForeground` finds it again.
        addChild(foreground, 1, kForegroundTag);
    }
    return true;
}

engine::Sprite* ZovButton::getForeground() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kForegroundTag));
}

void ZovButton::setFgFile(const std::string& imageFile) {
    engine::Sprite* foreground = getForeground();
    if (foreground == nullptr) {
        return;
    }
    // An image that cannot be loaded leaves the present picture in place.
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(imageFile)) {
        foreground->setTexture(texture);
    }
}

void ZovButton::setFgPosition(const engine::Vec2& position) {
    if (engine::Sprite* foreground = getForeground()) {
        foreground->setPosition(position);
    }
}

void ZovButton::btnClick(engine::Ref*, unsigned) {
    // The listener is optional and not owned: it must be reset with `setDelegate(nullptr)` before
    // it dies.
    if (_delegate != nullptr) {
        _delegate->btnClick(this);
    }
}

void ZovButton::btnClickDown(engine::Ref*, unsigned) {
    if (_delegate != nullptr) {
        _delegate->btnClickDown(this);
    }
}

void ZovButton::btnClickUpOutside(engine::Ref*, unsigned) {
    if (_delegate != nullptr) {
        _delegate->btnClickUpOutside(this);
    }
}
