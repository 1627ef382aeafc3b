/*
 * Runs the popup that asks the server for new search places in exchange for a treasure map. The
 * layout loader binds the label and the button callback by name, and names not handled here pass
 * on to CCBIPanel. Entering takes the event lock and prints the map count; a button's tag then
 * reaches press, which closes the popup, shows a toast or sends the request. The count is read
 * from the bag on every use, so the panel keeps no copy of it.
 */
#include "XunBaoReflash.h"

#include <cstdio>

#include "ActivityDrawing.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "XunBaoManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "searching_settings.pb.h"

namespace {

using activity::tagOf;

}  // namespace

XunBaoReflash::XunBaoReflash()
    : _members{"XunBaoReflash.cpp", {ZOV_MEMBER("m_pOwnCardLabel", _ownCardLabel)}} {}

bool XunBaoReflash::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoReflash::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoReflash::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void XunBaoReflash::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
    refreshView();
}

// Gives back the event lock taken in onEnter; the two calls must stay paired.
void XunBaoReflash::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

// The settings row supplies the map's item id, so the item counted follows the table.
uint32_t XunBaoReflash::mapCount() {
    const unsigned int map = tbx::searching_settings(kMapSettingRow).set_value();
    return Package::instance()->checkItemNum(map);
}

void XunBaoReflash::refreshView() {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(mapCount()));
    ui::setText(_ownCardLabel, text);
}

void XunBaoReflash::press(int tag) {
    if (tag == 1) {
        removeFromParentAndCleanup(true);
        return;
    }
    if (tag != 2) {
        return;
    }
    if (mapCount() < 1) {
        notifymanager::instance()->showmsg("主公您的藏宝图个数不足", notifymanager::Notify2, 0.0f);
        removeFromParentAndCleanup(true);
        return;
    }
    // The lock is the session's: a second popup before the answer sends nothing.
    gamedata* session = gamedata::instance();
    // Unlike the refusal for too few maps, this return leaves the popup on screen.
    if (session->getRefreshXunLock()) {
        return;
    }
    CmdHandler::instance()->send_protomsg(massive::RefreshSearch());
    GuiManager::instance()->addLoadingPanel(true);
    // Set only on the path that sends, so a refusal above never locks the session.
    session->setRefreshXunLock(true);
    removeFromParentAndCleanup(true);
}

void XunBaoReflash::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
