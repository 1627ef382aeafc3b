/*
 * Keeps two sprites as children and switches between them, together with the node's z order. The
 * three-argument init prepares the sprites and then runs the plain init, which applies the normal
 * state and the size. A finished touch goes to the delegate, and the panel answers by calling the
 * state setters.
 */
#include "CoverBtn.h"

#include "PanelBinding.h"
#include "ShowFrame.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"

void CoverBtnDelegate::click(int) {
    ZovGuiManager::registry()->getServices()->playEffect(CoverBtn::kClickSound);
}

CoverBtn::~CoverBtn() {
    ui::releaseRetained(_normalSprite);
    ui::releaseRetained(_pressedSprite);
}

bool CoverBtn::init(int z, const std::string& normalName, const std::string& pressedName) {
    if (_normalSprite == nullptr) {
        _normalSprite = engine::Sprite::create();
        _pressedSprite = engine::Sprite::create();
        addChild(_normalSprite);
        addChild(_pressedSprite);
        // The child list holds one reference and this takes a second, which the destructor gives
        // back.
        _normalSprite->retain();
        _pressedSprite->retain();
    }
    ui::showFrame(_normalSprite, normalName);
    ui::showFrame(_pressedSprite, pressedName);
    // Frames and z order must be set before init(), which reads the sprite's size and applies this
    // z.
    _normalZOrder = z;
    return init();
}

bool CoverBtn::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setNormalState();
    // Both sprites are made together, so testing one covers both.
    if (_normalSprite != nullptr) {
        setContentSize(_normalSprite->getContentSize());
        _normalSprite->setAnchorPoint(getAnchorPoint());
        _pressedSprite->setAnchorPoint(getAnchorPoint());
    }
    return true;
}

void CoverBtn::setNormalState() {
    if (_normalSprite != nullptr) {
        _normalSprite->setVisible(true);
        _pressedSprite->setVisible(false);
    }
    // A z set through setNormalZOrder takes effect only here: with 5 stored, a pressed tab drops
    // from 800 to 5.
    setZOrder(_normalZOrder);
}

void CoverBtn::setPressState() {
    if (_normalSprite != nullptr) {
        _normalSprite->setVisible(false);
        _pressedSprite->setVisible(true);
    }
    setZOrder(kPressedZOrder);
}

void CoverBtn::updateNormalImg(const std::string& name) {
    if (_normalSprite != nullptr) {
        ui::showFrame(_normalSprite, name);
    }
}

bool CoverBtn::ccTouchBegan(engine::Touch*) {
    return true;
}

void CoverBtn::ccTouchEnded(engine::Touch*) {
    if (_delegate != nullptr) {
        _delegate->click(_clickType);
    }
}
