/*
 * Confirms paying gems to finish one daily mission at once. The popup keeps only the mission's id
 * and looks the task up in TaskManager each time it needs the price, since server updates can
 * replace or remove the task while the popup is open. The id must be set before the panel enters,
 * because entering is what fills in the price.
 */
#include "MissionGoldFinishPanel.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "MissionDailyRules.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"
#include "mission_data.pb.h"
#include "newmassive.pb.h"

namespace {

using mission_daily::gems;
using mission_daily::setNumber;

}  // namespace

MissionGoldFinishPanel::MissionGoldFinishPanel()
    : _members{"MissionGoldFinishPanel.cpp", {ZOV_MEMBER("costNum", _costNum)}} {}

bool MissionGoldFinishPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    // Names the binding does not know, and those meant for another target, go on to the base
    // class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionGoldFinishPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickCancel") {
        return engine::controlHandler(this, &MissionGoldFinishPanel::clickCancel);
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &MissionGoldFinishPanel::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionGoldFinishPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MissionGoldFinishPanel::refreshView() {
    // If the task is gone the label keeps the text it had.
    if (const Task* task = TaskManager::instance()->getTaskById(_taskId)) {
        setNumber(_costNum, tbx::mission_data(task->getMissonBaseId()).price());
    }
}

std::string MissionGoldFinishPanel::costText() const {
    return _costNum != nullptr ? _costNum->getString() : std::string();
}

void MissionGoldFinishPanel::sure() {
    const Task* task = TaskManager::instance()->getTaskById(_taskId);
    if (task == nullptr) {
        return;  // the mission went meanwhile: the popup stays for its cancel
    }
    const int price = static_cast<int>(tbx::mission_data(task->getMissonBaseId()).price());
    // Gems equal to the price are enough. The price is read from the table again rather than from
    // the label, which may be empty or out of date.
    if (price > gems()) {
        Panel* hint = GuiManager::instance()->getServices()->createGemsHint();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer(); hint != nullptr && top != nullptr) {
            const engine::Size& room = top->getContentSize();
            const engine::Size& own = hint->getContentSize();
            // Half of the spare room goes on each side: a hint 400 wide on a layer 960 wide is
            // placed at x 280.
            hint->setPosition((room.width - own.width) / 2, (room.height - own.height) / 2);
            top->addChild(hint);
        }
        removeFromParent();
        return;
    }
    newmassive::FinishMission request;
    request.set_mission_id(_taskId);
    CmdHandler::instance()->send_protomsg(request);
    // Closing comes last, after the id has been read, because leaving the parent may release this
    // panel.
    removeFromParent();
}
