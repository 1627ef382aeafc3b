/*
 * Connects two layout buttons to whichever owner is set at the time of the press. The layout
 * reader fills the members through the name table, initButtonListener then hooks the buttons up,
 * and each press is passed to the matching owner handler. Binding comes before hooking, since a
 * button not yet bound is skipped.
 */
#include "DialogBox.h"

#include "DialogBoxOwner.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"

DialogBox::DialogBox()
    : _members{"DialogBox.cpp",
               {
                   ZOV_MEMBER("p_firstBtn", _p_firstBtn),
                   ZOV_MEMBER("p_secondBtn", _p_secondBtn),
                   ZOV_MEMBER("attention", _attention),
               }} {}

void DialogBox::setp_firstBtn(engine::ControlButton* button) {
    // Only the kept pointer changes; a button set after initButtonListener has no press handler
    // until that is called again.
    ui::setRetained(_p_firstBtn, button);
}

void DialogBox::setp_secondBtn(engine::ControlButton* button) {
    ui::setRetained(_p_secondBtn, button);
}

void DialogBox::setattention(engine::LabelTTF* label) {
    ui::setRetained(_attention, label);
}

bool DialogBox::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    // Names the table does not take go on to the base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void DialogBox::initButtonListener() {
    using Press = void (DialogBox::*)(engine::Ref*, unsigned);
    const std::pair<engine::ControlButton*, Press> buttons[] = {{_p_firstBtn, &DialogBox::pressFirstBtn},
                                                                {_p_secondBtn, &DialogBox::pressSecondBtn}};
    for (const auto& [button, press] : buttons) {
        if (button != nullptr) {
            // Removing this dialog's earlier handler first keeps one press from calling the owner
            // twice after a repeated call.
            button->removeTargetWithActionForControlEvents(this, engine::Control::TOUCH_DOWN);
            button->addTargetWithActionForControlEvents(this, engine::controlHandler(this, press),
                                                        engine::Control::TOUCH_DOWN);
        }
    }
}

void DialogBox::pressFirstBtn(engine::Ref*, unsigned) {
    // The owner can go before the dialog does and then clears this pointer, so it is checked at
    // each press.
    if (_owner != nullptr) {
        _owner->firstBtnHandler();
    }
}

void DialogBox::pressSecondBtn(engine::Ref*, unsigned) {
    if (_owner != nullptr) {
        _owner->secondBtnHandler();
    }
}

void DialogBox::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}
