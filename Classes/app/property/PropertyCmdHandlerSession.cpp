// The player-property handler's rows of session control, kicks and renaming:
// the map-screen command that places the player after login, a map change or a
// reconnect; the server's ways of ending a session; the answer to battle-entry
// requests; the rename dialog's replies.
#include <string>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "CreateName.h"
#include "DataPool.h"
#include "GameState.h"
#include "GuiManager.h"
#include "MovraThirdPlatform.h"
#include "NetErrorManager.h"
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
#include "QuitGameLayer.h"
#include "RecordReader.h"
#include "SessionLog.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "userLogoManager.h"

namespace {
// The rename dialog when it is open.
CreateName* openRenamePanel() {
    return ZovGuiManager::getPanel<CreateName>();
}
}  // namespace

bool PropertyCmdHandler::on_stDataMapScreenInfo(const Cmd::stDataMapScreenInfo* cmd, uint32_t length) {
    Zov::RecordReader record(cmd, length);
    record.skip(sizeof(Cmd::NullCmd));
    const uint32_t reconnect = record.u32();
    if (!record.ok()) {
        return true;
    }
    gameconfig::instance()->setIsGameRun(true);
    GuiManager* gui = GuiManager::instance();
    BattleControl* battle = BattleControl::instance();
    NetErrorManager* waits = NetErrorManager::instance();
    if (reconnect == 0) {
        // The castle siege and the guild scene are re-entered; elsewhere the
        // main frame opens unless a battle or its end layer is still up.
        const std::string scene = gui->getCurSceneName();
        if (scene == "CastleWar" || scene == "ArmyMainUi") {
            battle->clearWhenNetError();
            gui->switchToScene(scene);
        } else if (!gamedata::instance()->getIsInBattleEndLayer() && !battle->getInBattle()) {
            battle->clearWhenNetError();
            gui->switchToScene("GameMainUi");
        }
        waits->receiveMsg(MessageInfo::Req_Into_Map);
        // No battle follows this map screen: a map held for one is stale.
        _heldMap.reset();
        return true;
    }
    net::sessionLog("reconnect info %u", reconnect);
    // Read before the wait ends: a map held for an earlier entry is stale.
    const bool heldForThisEntry = heldForWaitedEntry();
    if (!battle->getInBattle() && battle->getGuildBattle()) {
        // The guild battle's own reply ends the wait.
        gui->finishSceneReplace(static_cast<int>(reconnect));
        battle->setGuildBattle(false);
        startHeldBattle(heldForThisEntry);
        return true;
    }
    const bool battleOnScreen = DataPool::instance()->isInBattle();
    if (battle->getInIntro() || (!battleOnScreen && !battle->getInBattle())) {
        gui->finishSceneReplace(static_cast<int>(reconnect));
        waits->receiveMsg(MessageInfo::Req_Into_Map);
        startHeldBattle(heldForThisEntry);
    }
    // A battle on screen past its intro keeps the scene; the wait times out.
    _heldMap.reset();
    return true;
}

bool PropertyCmdHandler::on_stRetLeaveMap(const Cmd::stRetLeaveMap* /*cmd*/, uint32_t /*length*/) {
    return true;
}

bool PropertyCmdHandler::on_stRetRandomName(const Cmd::stRetRandomName* cmd, uint32_t length) {
    CreateName* panel = openRenamePanel();
    if (panel == nullptr) {
        return true;
    }
    // The name runs to its NUL or to the command's end, whichever comes first.
    Zov::RecordReader record(cmd, length);
    record.skip(Cmd::stRetRandomName::kNameOffset);
    const std::string name = record.text(record.remaining());
    panel->randomName(name.c_str());
    return true;
}

bool PropertyCmdHandler::on_stRetChangeName(const Cmd::stRetChangeName* cmd, uint32_t length) {
    Zov::RecordReader record(cmd, length);
    record.skip(sizeof(Cmd::NullCmd));
    const uint16_t result = record.u16();
    CreateName* panel = openRenamePanel();
    if (record.ok() && panel != nullptr) {
        panel->checkBack(result);
    }
    return true;
}

bool PropertyCmdHandler::on_stTestNetPack(const Cmd::stTestNetPack* /*cmd*/, uint32_t /*length*/) {
    return true;
}

bool PropertyCmdHandler::on_stNotifyClientOtherLogin(const Cmd::stNotifyClientOtherLogin* /*cmd*/,
                                                     uint32_t /*length*/) {
    // Logged in on another device: the session ends and the player is asked to quit.
    CmdHandler::instance()->exitConnect();
    GameState::set(GameState::Null);
    MovraThirdPlatform::VnLogOut();
    userLogoManager::instance()->clearLogoCache();
    QuitGameLayer::showQuitGameLayer(3);
    return true;
}

bool PropertyCmdHandler::on_stNotifyClientSound(const Cmd::stNotifyClientSound* /*cmd*/,
                                                uint32_t /*length*/) {
    return true;
}

void PropertyCmdHandler::on_CommNetConnectRet(const massive::CommNetConnectRet& received) {
    NetErrorManager* waits = NetErrorManager::instance();
    // A result this client does not know parses as no result at all (it
    // would read as the first value); it ends no wait.
    const int result = received.has_result() ? static_cast<int>(received.result()) : -1;
    switch (result) {
        case massive::CommNetConnectRet::ENTER_BATTLE_ROB:
            waits->receiveMsg(MessageInfo::st_Req_Rob_City_Battle);
            break;
        case massive::CommNetConnectRet::ENTER_BATTLE_PVP:
            waits->receiveMsg(MessageInfo::st_Req_Pvp_Battle);
            break;
        case massive::CommNetConnectRet::ENTER_BATTLE_CHIBI:
            waits->receiveMsg(MessageInfo::Start_Chibi_Battle);
            break;
        case massive::CommNetConnectRet::REQ_LEAVE_MAP:
            waits->receiveMsg(MessageInfo::Req_Leave_Map);
            break;
        case massive::CommNetConnectRet::REQ_INTO_MAP:
            waits->receiveMsg(MessageInfo::Req_Into_Map);
            break;
        default:
            break;
    }
    GuiManager::instance()->removeLoadingPanel(true);
}

void PropertyCmdHandler::on_QudaoInfo(const massive::QudaoInfo& /*received*/) {}

void PropertyCmdHandler::on_KickUserOff(const newmassive::KickUserOff& /*received*/) {
    // Kicked for inconsistent data: back to the entry scene, the login cache kept.
    notifymanager::instance()->showmsg("数据异常,服务器踢下线.", notifymanager::Notify2, 0.0f);
    GuiManager* gui = GuiManager::instance();
    gui->switchToScene("EnterGame");
    if (TopUILayerBase* top = gui->getTopUILayer()) {
        top->removeAllChildrenWithCleanup(true);
    }
    CmdHandler::instance()->exitConnect();
}

void PropertyCmdHandler::on_KickUserToUpdate(const newmassive::KickUserToUpdate& /*received*/) {
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->waitTurnToLogoScene();
    }
}

void PropertyCmdHandler::on_NotifyClientMessage(const newmassive::NotifyClientMessage& received) {
    // Server notices of types 1 to 3 open quit dialogs 9 to 11 with its text.
    if (received.type() >= 1 && received.type() <= 3) {
        QuitGameLayer::showQuitGameLayerWithStr(static_cast<int>(received.type()) + 8, received.str());
    }
}
