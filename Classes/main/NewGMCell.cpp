/*
 * Binds three layout members by name and copies the stored texts into the labels. The setters only
 * store, so updateBaseInfo must follow them, as NewGMPanel does for each cell it fills.
 */
#include "NewGMCell.h"

#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"

NewGMCell::NewGMCell()
    : _members{"NewGMCell.cpp",
               {
                   ZOV_MEMBER("content", _contentLabel),
                   ZOV_MEMBER("title", _titleLabel),
                   ZOV_MEMBER("myButton", _myButton),
               }} {}

bool NewGMCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void NewGMCell::updateBaseInfo() {
    // Members the layout lacks stay null, so each is tested before use.
    if (_myButton != nullptr) {
        _myButton->setVisible(false);
    }
    if (_contentLabel != nullptr) {
        _contentLabel->setString(_content);
    }
    if (_titleLabel != nullptr) {
        _titleLabel->setString(_title);
    }
}
