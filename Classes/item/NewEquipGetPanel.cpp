/*
 * Shows one piece as a head plus a coloured name and holds back all touches beneath it until it is
 * closed. The caller sets the base id first and then calls updateBaseInfo, which builds the head
 * once and reloads it on later calls.
 */
#include "NewEquipGetPanel.h"

#include "HeroHeader.h"
#include "NewEquipDrawing.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

NewEquipGetPanel::NewEquipGetPanel()
    : _members{"NewEquipGetPanel.cpp", {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("itemName", _itemName)}} {}

NewEquipGetPanel::~NewEquipGetPanel() {
    ui::releaseRetained(_head);
}

bool NewEquipGetPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipGetPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    using Button = void (NewEquipGetPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickClose") {
        // The cast picks the two-argument overload that a button handler needs, which forwards to
        // the plain clickClose.
        return engine::controlHandler(this, static_cast<Button>(&NewEquipGetPanel::clickClose));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipGetPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void NewEquipGetPanel::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void NewEquipGetPanel::updateBaseInfo() {
    if (_head == nullptr && _icon != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            // The head joins the icon's own parent below, so the icon's position can be used
            // unchanged.
            head->setPosition(_icon->getPosition());
            if (engine::Node* parent = _icon->getParent()) {
                parent->addChild(head);
            }
            head->setButtonLongTouch(true);
            ui::setRetained(_head, head);
        }
    }
    if (_head != nullptr) {
        _head->loadDaoJuWithId(_baseId, 1, true);
        _head->setNumsVisible(false);
    }
    item::setItemName(_itemName, _baseId);
}

void NewEquipGetPanel::clickClose() {
    // Kept as the last statement, since leaving the parent may destroy this panel.
    removeFromParent();
}
