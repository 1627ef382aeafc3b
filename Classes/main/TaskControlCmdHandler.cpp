/*
 * Passes decoded server messages on to the managers and panels that use them. The rows registered
 * in init tie each message to its on_ method, which stores the numbers in a singleton or shows a
 * panel. The two punishment replies both write to XunBaoManager, but the list reply emits a signal
 * while the start reply opens a panel.
 */
#include "TaskControlCmdHandler.h"

#include "CmdHandlerMgr.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "TopUILayer.h"
#include "TopUILayerBase.h"
#include "XunBaoManager.h"
#include "taskControlManager.h"
#include "taskControlTipView.h"

namespace {
// Built during static initialisation, so the handler is registered without an explicit call.
CmdHandlerRegistrar<TaskControlCmdHandler> g_registrar(CmdHandlerMgr::TaskControl, "TaskControlCmdHandler");
}

void TaskControlCmdHandler::init() {
// The rows file is expanded in place with these two macros, which are undefined afterwards so
// another include can give them new meanings.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "TaskControlRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

void TaskControlCmdHandler::on_FuncAllForbidInfo(const newmassive::FuncAllForbidInfo& message) {
    taskControlManager::instance()->setForbidAllInfo(message);
}

void TaskControlCmdHandler::on_FuncForbidInfo(const newmassive::FuncForbidInfo& message) {
    taskControlManager::instance()->setForbidSigleInfo(message);
}

void TaskControlCmdHandler::on_RetForbidInfo(const newmassive::RetForbidInfo& message) {
    TopUILayer::ShowControlTaskTipView(message.info(), message.endtime(), taskControlTipView::kBanNotice);
}

void TaskControlCmdHandler::on_ResPenaltyList(const newmassive::ResPenaltyList& message) {
    XunBaoManager* store = XunBaoManager::instance();
    store->setXingBuIndex(static_cast<int>(message.copy_id()));
    store->setXingBuTimes(static_cast<int>(message.times()));
    store->setXingBuGold(static_cast<int>(message.gold()));
    XunBaoManager::signals().penaltyChanged.emit();
}

void TaskControlCmdHandler::on_ResStartPunish(const newmassive::ResStartPunish& message) {
    if (!message.ret()) {
        return;
    }
    XunBaoManager* store = XunBaoManager::instance();
    // Stored before the panel check, so the new numbers are kept even when the panel is already
    // open or can't be created.
    store->setXingBuReward(static_cast<int>(message.number()));
    store->setXingBuAllAtk(static_cast<int>(message.hp()));
    GuiManager* gui = GuiManager::instance();
    Panel* open = gui->getPanel(kPunishPanel);
    if (open != nullptr && open->getTypeName() == kPunishPanel) {
        return;
    }
    Panel* panel = gui->createPanel(kPunishPanel, false);
    TopUILayerBase* top = gui->getTopUILayer();
    if (panel == nullptr || top == nullptr) {
        return;
    }
    panel->setModal(true);
    // Centred: only a centred show puts the modal backdrop behind it.
    panel->show(top, true, engine::Vec2(0.0f, 0.0f));
}
