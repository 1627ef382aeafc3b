/*
 * Binds the nodes of its layout to typed members by name, passing whatever it does not recognise
 * on to CCBIPanel. The layout's button gets a handler with an empty body, so a click changes
 * nothing here. Entering runs the base first and then the refresh, which this class leaves empty.
 */
#include "HeaderItemBig.h"

#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

HeaderItemBig::HeaderItemBig()
    : _members{"headeritembig",
               {
                   ZOV_MEMBER("iconSpriteS", _iconSpriteS),
                   ZOV_MEMBER("pinzhiSpriteS", _pinzhiSpriteS),
                   ZOV_MEMBER("lieWenSpriteS", _lieWenSpriteS),
                   ZOV_MEMBER("enhanceLevelS", _enhanceLevelS),
                   ZOV_MEMBER("numLabelS", _numLabelS),
                   ZOV_MEMBER("daojuLayerS", _daojuLayerS),
                   ZOV_MEMBER("headerBtnSmall", _headerBtnSmall),
               }} {}

bool HeaderItemBig::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeaderItemBig::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        // An empty lambda still counts as a handler, unlike the default-constructed ControlHandler
        // returned below for selectors this cell does not know.
        return [](engine::Ref*, unsigned) {};
    }
    return engine::ControlHandler();
}

void HeaderItemBig::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}
