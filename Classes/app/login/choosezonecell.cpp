#include "choosezonecell.h"

#include "ShellPanelBinding.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

using app::bindRetained;

choosezonecell::~choosezonecell() {
    bindRetained(_bg, nullptr);
    bindRetained(_stateNew, nullptr);
    bindRetained(_stateMaintain, nullptr);
    bindRetained(_name, nullptr);
    bindRetained(_area, nullptr);
}

void choosezonecell::setContent(int zoneId, const std::string& name, int state) {
    _zoneId = zoneId;
    if (_area != nullptr) {
        _area->setVisible(false);
    }
    if (_name != nullptr) {
        _name->setString(name);
    }
    if (_stateNew != nullptr) {
        _stateNew->setVisible(state == kNewZone);
    }
    if (_stateMaintain != nullptr) {
        _stateMaintain->setVisible(state == kMaintenance);
    }
}

void choosezonecell::setHightLight(bool on) {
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
    _canHighLight = true;
}

bool choosezonecell::ccTouchBegan(engine::Touch* touch) {
    if (touch != nullptr && hasVisibleParents()) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        const engine::Size& size = engine::Node::getContentSize();
        if (point.x >= 0.0f && point.y >= 0.0f && point.x <= size.width && point.y <= size.height) {
            setHightLight(true);
        }
    }
    return false;
}

bool choosezonecell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this) {
        if (memberName == "bg") {
            bindRetained(_bg, node);
            return true;
        }
        if (memberName == "stateNew") {
            bindRetained(_stateNew, node);
            return true;
        }
        if (memberName == "statemaintain") {
            bindRetained(_stateMaintain, node);
            return true;
        }
        if (memberName == "name") {
            bindRetained(_name, node);
            return true;
        }
        if (memberName == "area") {
            bindRetained(_area, node);
            return true;
        }
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
