#include "HeaderItemBig.h"

#include "RetainedMember.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {
constexpr const char* kBindSource = "headeritembig";
}  // namespace

HeaderItemBig::~HeaderItemBig() {
    ui::releaseRetained(_iconSpriteS);
    ui::releaseRetained(_pinzhiSpriteS);
    ui::releaseRetained(_lieWenSpriteS);
    ui::releaseRetained(_enhanceLevelS);
    ui::releaseRetained(_numLabelS);
    ui::releaseRetained(_daojuLayerS);
    ui::releaseRetained(_headerBtnSmall);
}

bool HeaderItemBig::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target != this) {
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    if (memberName == "iconSpriteS") {
        ZOV_BIND_RETAINED(_iconSpriteS, node);
    } else if (memberName == "pinzhiSpriteS") {
        ZOV_BIND_RETAINED(_pinzhiSpriteS, node);
    } else if (memberName == "lieWenSpriteS") {
        ZOV_BIND_RETAINED(_lieWenSpriteS, node);
    } else if (memberName == "enhanceLevelS") {
        ZOV_BIND_RETAINED(_enhanceLevelS, node);
    } else if (memberName == "numLabelS") {
        ZOV_BIND_RETAINED(_numLabelS, node);
    } else if (memberName == "daojuLayerS") {
        ZOV_BIND_RETAINED(_daojuLayerS, node);
    } else if (memberName == "headerBtnSmall") {
        ZOV_BIND_RETAINED(_headerBtnSmall, node);
    } else {
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    return true;
}

engine::ControlHandler HeaderItemBig::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return [](engine::Ref*, unsigned) {};
    }
    return engine::ControlHandler();
}

void HeaderItemBig::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}
