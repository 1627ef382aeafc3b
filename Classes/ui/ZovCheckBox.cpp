/*
 * Binds two layout sprites by name and keeps the check state in the mark itself, with no separate
 * flag to hold in step.
 */
#include "ZovCheckBox.h"

#include "engine/sprites/Sprite.h"

ZovCheckBox::ZovCheckBox()
    : _members{"zovcheckbox",
               {
                   ZOV_MEMBER("backsp", _backsp),
                   ZOV_MEMBER("fgsp", _fgsp),
               }} {}

bool ZovCheckBox::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    // Other targets, and names the table does not take, are left to the base class.
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

bool ZovCheckBox::getChecked() const {
    return _fgsp != nullptr && _fgsp->isVisible();
}

void ZovCheckBox::setChecked(bool checked) {
    if (_fgsp != nullptr) {
        _fgsp->setVisible(checked);
    }
}
