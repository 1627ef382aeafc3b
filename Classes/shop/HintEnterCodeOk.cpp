/*
 * Binds the answer popup's label and button handler by their layout names, writes the given text
 * into the label and takes the popup away on its close tag.
 */
#include "HintEnterCodeOk.h"

#include "LabelDrawing.h"
#include "engine/ui/UiHandlers.h"

namespace {

// A null sender or one that is not a node yields -1, which differs from kCloseTag, so such an
// event leaves the popup open.
int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

}  // namespace

HintEnterCodeOk::HintEnterCodeOk()
    : _members{"HintEnterCodeOk.cpp",
               {
                   ZOV_MEMBER("m_pTipsLabel", _tipsLabel),
               }} {}

bool HintEnterCodeOk::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HintEnterCodeOk::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HintEnterCodeOk::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// A null text is drawn as an empty string, so that ui::setText is not handed a null pointer.
void HintEnterCodeOk::setTipsString(const char* text) {
    ui::setText(_tipsLabel, text != nullptr ? text : "");
}

void HintEnterCodeOk::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == kCloseTag) {
        removeFromParent();
    }
}
