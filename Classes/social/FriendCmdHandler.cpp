/*
 * Stores the contents of friend and stamina replies in FriendManager, and opens a centred popup
 * for the two replies that confirm an action. init expands the rows of FriendRows.def through the
 * registration macros. After a collection the handler also asks for the gift list and the flags
 * again, so that the server's answers can refresh the store.
 */
#include "FriendCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "FriendGetStrengthPanel.h"
#include "FriendManager.h"
#include "FriendSendStrengthPanel.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "TopUILayerBase.h"
#include "friend.pb.h"
#include "newmassive.pb.h"

namespace {

CmdHandlerRegistrar<FriendCmdHandler> g_registrar(CmdHandlerMgr::Friend, "FriendCmdHandler");

// Opens the panel centred on the top UI layer unless it is open already.
template <class T>
void showCentred() {
    if (ZovGuiManager::getPanel<T>() != nullptr) {
        return;
    }
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->createPanel(T::msClassTypeName);
    TopUILayerBase* top = gui->getTopUILayer();
    if (panel == nullptr || top == nullptr) {
        return;
    }
    // With the anchor in the middle and in force, setPosition moves the panel's centre: on a layer
    // of 960 x 640 it lands at (480, 320).
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = top->getContentSize();
    panel->setPosition(size.width / 2, size.height / 2);
    if (panel->getParent() == nullptr) {
        top->addChild(panel);
    }
}

}  // namespace

void FriendCmdHandler::init() {
// The rows use these two names, so both must exist before the include; they are dropped right
// after it.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "FriendRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

void FriendCmdHandler::on_RetFriendInfo(const friends::RetFriendInfo& message) {
    // The friends screen follows the store's signal.
    FriendManager::instance()->storeFriendInfo(message);
    GuiManager::instance()->removeLoadingPanel(true);
}

void FriendCmdHandler::on_ResEnergyList(const friends::ResEnergyList& message) {
    FriendManager::instance()->storeEnergyList(message);
}

// The reply's body is not used. The popup takes its content from the collection kind in
// FriendManager, which therefore has to be stored before the request is sent.
void FriendCmdHandler::on_ResGetEnergy(const friends::ResGetEnergy& /*message*/) {
    CmdHandler* connection = CmdHandler::instance();
    connection->send_protomsg(friends::ReqEnergyList());
    connection->send_protomsg(friends::ReqEneAchieve());
    showCentred<FriendGetStrengthPanel>();
}

void FriendCmdHandler::on_EnergyAchieve(const friends::EnergyAchieve& message) {
    // Replaces the flags: each reply carries them all.
    FriendManager::instance()->storeEnergyAchieve(message);
}

void FriendCmdHandler::on_ResFriendEnergy(const friends::ResFriendEnergy& /*message*/) {
    showCentred<FriendSendStrengthPanel>();
}

void FriendCmdHandler::on_debugFriends(const friends::debugFriends& /*message*/) {}

void FriendCmdHandler::on_SendHdMediaID(const newmassive::SendHdMediaID& message) {
    FriendManager::instance()->mediaId = message.mediaid();
}
