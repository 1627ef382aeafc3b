/*
 * Draws one zone's name and state and lights the background under a touch. SelectZoneLayer creates
 * the cell, fills it through setContent and may refill it for another zone, so each call sets
 * every marker anew.
 */
#include "choosezonecell.h"

#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

void choosezonecell::setContent(int zoneId, const std::string& name, int state) {
    _zoneId = zoneId;
    if (_area != nullptr) {
        _area->setVisible(false);
    }
    if (_name != nullptr) {
        _name->setString(name);
    }
    if (_stateNew != nullptr) {
        // Each marker follows its own state value, so a state other than 1 or 2 hides both.
        _stateNew->setVisible(state == kNewZone);
    }
    if (_stateMaintain != nullptr) {
        _stateMaintain->setVisible(state == kMaintenance);
    }
}

void choosezonecell::setHightLight(bool on) {
    // While lighting is off even a request to unlight is ignored, and the cell keeps its present
    // look.
    if (!_canHighLight) {
        return;
    }
    _highLighted = on;
    if (_bg != nullptr) {
        _bg->setShaderEffect(on ? 1 : 0);
    }
}

void choosezonecell::onCreate() {
    CCBIPanel::onCreate();
    // Lighting is off until creation is done; a caller that wants it off must say so afterwards.
    _canHighLight = true;
}

bool choosezonecell::ccTouchBegan(engine::Touch* touch) {
    if (touch != nullptr && hasVisibleParents()) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        const engine::Size& size = engine::Node::getContentSize();
        // The point is in the cell's own space, and its edges count as inside.
        if (point.x >= 0.0f && point.y >= 0.0f && point.x <= size.width && point.y <= size.height) {
            setHightLight(true);
        }
    }
    // Never claims the touch, even when the cell lights up.
    return false;
}

choosezonecell::choosezonecell()
    : _members{"choosezonecell.cpp",
               {
                   ZOV_MEMBER("bg", _bg),
                   ZOV_MEMBER("stateNew", _stateNew),
                   ZOV_MEMBER("statemaintain", _stateMaintain),
                   ZOV_MEMBER("name", _name),
                   ZOV_MEMBER("area", _area),
               }} {}

bool choosezonecell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
