#include "ZovCheckBox.h"

#include "RetainedMember.h"
#include "engine/sprites/Sprite.h"

namespace {
constexpr const char* kBindSource = "zovcheckbox";
}  // namespace

ZovCheckBox::~ZovCheckBox() {
    ui::releaseRetained(_backsp);
    ui::releaseRetained(_fgsp);
}

bool ZovCheckBox::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && memberName == "backsp") {
        ZOV_BIND_RETAINED(_backsp, node);
        return true;
    }
    if (target == this && memberName == "fgsp") {
        ZOV_BIND_RETAINED(_fgsp, node);
        return true;
    }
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
