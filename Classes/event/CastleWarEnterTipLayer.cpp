/*
 * Shows one of two pictures saying why the war cannot be entered, and closes on a press. The
 * static opener picks the picture when it adds a new tip, while onEnter and onExit hold and return
 * the touch lock around its time on stage.
 */
#include "CastleWarEnterTipLayer.h"

#include "GuiManager.h"
#include "ShowFrame.h"
#include "engine/sprites/Sprite.h"

CastleWarEnterTipLayer::CastleWarEnterTipLayer()
    : _members{"CastleWarEnterTipLayer.cpp", {ZOV_MEMBER("panelTitle", _panelTitle)}} {}

bool CastleWarEnterTipLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarEnterTipLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarEnterTipLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

CastleWarEnterTipLayer* CastleWarEnterTipLayer::showCastleWarEnterTipLayer(bool notOpen) {
    bool added = false;
    CastleWarEnterTipLayer* tip =
        GuiManager::instance()->showCentredOnTopLayer<CastleWarEnterTipLayer>(&added);
    if (tip != nullptr && added) {
        // The name is kept even when the layout bound no title sprite, so _image tells which
        // picture was asked for in either case.
        tip->_image = notOpen ? kNotOpenImage : kTimeImage;
        if (tip->_panelTitle != nullptr) {
            ui::showFrame(tip->_panelTitle, tip->_image);
        }
    }
    return tip;
}

void CastleWarEnterTipLayer::onEnter() {
    CCBIPanel::onEnter();
    // Paired with the unlock in onExit, which closing reaches through removeFromParent.
    alleventlock();
    refreshView();
}

void CastleWarEnterTipLayer::onExit() {
    CCBIPanel::onExit();
    alleventunlock();
}

void CastleWarEnterTipLayer::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Defers the last release to the pool, so the tip is not deleted inside its own button
    // callback.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
}
