/*
 * Binds the named nodes and the button handler of a layout to this panel. During loading, the
 * layout reader offers each name to the two hooks here; a name this class does not recognise, or
 * one meant for another target, goes on to CCBIPanel, so the base panel's own bindings keep
 * working.
 */
#include "OrgTeamsControl.h"

#include "engine/ui/UiHandlers.h"

// _members is declared after the label fields, so they are already initialised when its list names
// them.
OrgTeamsControl::OrgTeamsControl()
    : _members{"OrgTeamsControl.cpp",
               {ZOV_MEMBER("normalBattleLabel", normalBattleLabel),
                ZOV_MEMBER("jiaChengLabel", jiaChengLabel), ZOV_MEMBER("jibanLable0", jibanLables[0]),
                ZOV_MEMBER("jibanLable1", jibanLables[1]), ZOV_MEMBER("jibanLable2", jibanLables[2]),
                ZOV_MEMBER("jibanLable3", jibanLables[3]), ZOV_MEMBER("jibanLable4", jibanLables[4])}} {}

OrgTeamsControl::~OrgTeamsControl() = default;

bool OrgTeamsControl::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // A false result from assign falls through to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler OrgTeamsControl::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &OrgTeamsControl::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
