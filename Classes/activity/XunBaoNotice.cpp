/*
 * Shows the store's two invented finds, each as a name, a place and an item label in a row. The
 * texts are read when the board enters the stage, and each label is placed by the measured width
 * of the one to its left. That is why refreshView alternates between setting a text and moving the
 * next label.
 */
#include "XunBaoNotice.h"

#include "ActivityDrawing.h"
#include "LabelDrawing.h"
#include "Package.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

XunBaoNotice::XunBaoNotice()
    : _members{"XunBaoNotice.cpp",
               {
                   ZOV_MEMBER("m_pNameLabels1", _names[0]),
                   ZOV_MEMBER("m_pNameLabels2", _names[1]),
                   ZOV_MEMBER("m_pPlaceLabels1", _places[0]),
                   ZOV_MEMBER("m_pPlaceLabels2", _places[1]),
                   ZOV_MEMBER("m_pItemLabels1", _items[0]),
                   ZOV_MEMBER("m_pItemLabels2", _items[1]),
               }} {}

bool XunBaoNotice::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void XunBaoNotice::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void XunBaoNotice::refreshView() {
    const XunBaoManager* hunt = XunBaoManager::instance();
    for (int line = 0; line < 2; ++line) {
        const auto at = static_cast<size_t>(line);
        // The text goes in before the width is read below; measuring first would space the place
        // label by the old name.
        ui::setText(_names[at], hunt->getNoticeName(line));
        // Each text follows the one before it, 15 apart, as wide as it now is.
        if (_places[at] != nullptr && _names[at] != nullptr) {
            // A name at x 10 and 80 wide puts the place at 105. Only x changes; the height stays
            // as laid out.
            _places[at]->setPosition(_names[at]->getPosition().x + _names[at]->getContentSize().width + 15,
                                     _places[at]->getPosition().y);
        }
        ui::setText(_places[at], hunt->getNoticePlace(line));
        // Uses the place label's new position and text: at 105 and 120 wide, it puts the item at
        // 240. If either label is missing, the item stays where the layout put it.
        if (_items[at] != nullptr && _places[at] != nullptr) {
            _items[at]->setPosition(_places[at]->getPosition().x + _places[at]->getContentSize().width + 15,
                                    _items[at]->getPosition().y);
        }
        ui::setText(_items[at], hunt->getNoticeItem(line));
    }
}
