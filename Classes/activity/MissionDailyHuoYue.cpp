/*
 * Fills one title line with the two gains of a claimed mission and closes on a tap of the cancel
 * button. A caller passes both numbers through updatebaseInfo, which stores them and rewrites the
 * label; the layout must have bound the label by then for the text to appear.
 */
#include "MissionDailyHuoYue.h"

#include "MissionDailyRules.h"
#include "Package.h"
#include "TaskManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"

namespace {

using mission_daily::kCancel;
using mission_daily::tagOf;

}  // namespace

MissionDailyHuoYue::MissionDailyHuoYue()
    : _members{"MissionDailyHuoYue.cpp", {ZOV_MEMBER("m_pTitleLabel", _title)}} {}

bool MissionDailyHuoYue::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDailyHuoYue::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyHuoYue::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionDailyHuoYue::refreshView() {
    if (_title != nullptr) {
        // Gains of 10 and 50 read "您获得了10点活跃度、50点经验值".
        _title->setString("您获得了" + std::to_string(_huoYueNum) + "点活跃度、" + std::to_string(_expNum) +
                          "点经验值");
    }
}

void MissionDailyHuoYue::updatebaseInfo(int vitality, int experience) {
    // Both numbers are stored before the redraw, so the line does not mix old and new values.
    _huoYueNum = vitality;
    _expNum = experience;
    refreshView();
}

std::string MissionDailyHuoYue::titleText() const {
    return _title != nullptr ? _title->getString() : std::string();
}

void MissionDailyHuoYue::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // Other tags are ignored and leave the panel open.
    if (tagOf(sender) == kCancel) {
        removeFromParent();
    }
}
