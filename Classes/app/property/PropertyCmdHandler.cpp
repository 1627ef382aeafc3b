#include "PropertyCmdHandler.h"

#include <lua.h>

#include <cstring>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "DataPool.h"
#include "EnterBattleTips.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "NetErrorManager.h"
#include "PropertyMessages.h"
#include "RecordReader.h"
#include "RoleLevelUp.h"
#include "SceneMainCharacter.h"
#include "SessionLog.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/lua/LuaEngine.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "userLogoManager.h"

namespace {
CmdHandlerRegistrar<PropertyCmdHandler> g_registrar(CmdHandlerMgr::Property, "PropertyCmdHandler");

// The level-up popup sits above the other panels of the top UI layer.
constexpr int kLevelUpZOrder = 200;

// The player's main record at `offset` of a received command, as the player
// data keeps it: copied out, never bound in place. False, with a trace, when
// the command ends before the record does.
bool mainRecordAt(const void* cmd, uint32_t length, size_t offset, Cmd::CharacterMainData& record) {
    Zov::RecordReader in(cmd, length);
    in.seek(offset);
    const uint8_t* bytes = in.bytes(sizeof(record));
    if (!in.ok()) {
        TRACE("[property] command of %u bytes dropped: its main record ends past it", length);
        return false;
    }
    std::memcpy(&record, bytes, sizeof(record));
    return true;
}

}  // namespace

void PropertyCmdHandler::init() {
    // The registration table, in its fixed order; its open rows take their
    // places as their handlers are written.
#define PROPERTY_CMD(number, id, record, group, state) ZOV_REGISTER_CMD_ROW(number, id, record, state)
#define PROPERTY_MSG(number, package, message, group, state) \
    ZOV_REGISTER_MSG_ROW(number, package, message, state)
#include "PropertyRows.def"
#undef PROPERTY_CMD
#undef PROPERTY_MSG
}

bool PropertyCmdHandler::on_stTimeSyncUserCmd(const Cmd::stTimeSyncUserCmd* cmd, uint32_t /*length*/) {
    GameTime::instance()->SetGameTime(cmd->dwServerTime);
    if (SceneMainCharacter* player = getMainCharacter()) {
        player->reqGoldInfo(0);
    }
    // The time sync is what closes the login wait.
    NetErrorManager::instance()->receiveMsg(NetErrorManager::kLoginRequest);
    return true;
}

bool PropertyCmdHandler::on_stNotifyUserOnline(const Cmd::stNotifyUserOnline* /*cmd*/, uint32_t /*length*/) {
    return true;
}

bool PropertyCmdHandler::on_stNeedCreateRole(const Cmd::stNeedCreateRole* /*cmd*/, uint32_t /*length*/) {
    net::sessionLog("网关登陆成功");
    GameState::set(GameState::Run);
    GuiManager::instance()->switchToScene("CreateRole");
    return true;
}

bool PropertyCmdHandler::on_stDataCharacterMain(const Cmd::stDataCharacterMain* cmd, uint32_t length) {
    static_assert(sizeof(Cmd::CharacterMainData) == Cmd::stDataCharacterMain::kMainDataSize,
                  "the main record travels as its 105 bytes");
    Cmd::CharacterMainData record;
    if (!mainRecordAt(cmd, length, Cmd::stDataCharacterMain::kDataOffset, record)) {
        return true;
    }
    gameconfig* flags = gameconfig::instance();
    if (record.isTestVersion == 1) {
        if (flags->getIsTestVersion() == 0) {
            engine::LuaEngine* lua = engine::LuaEngine::getInstance();
            lua_settop(lua->getLuaState(), 0);
            lua->executeString("require 'script.testVersion'");
            lua->callGlobalFunction("testVersion", 0);
            flags->setIsTestVersion(1);
        }
        GuiManager::instance()->adddebugView();
        gamedata::instance()->setIsOpenGM(true);
    }
    net::sessionLog("[ROLE INFO LAYER]: %s", record.nameText().c_str());
    GameState::set(GameState::Run);
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // Storing raises the main-record signal: the main frame, the battle tips
    // and the dungeon list redraw from it while they are open.
    player->SetMainData(&record);
    player->initCharacterData();
    DataPool::m_bIsLogin = true;
    GuiManager::instance()->removeLoadingPanel(true);
    userLogoManager::instance()->resetFailNum();
    flags->setIsMaintenance(0);
    flags->setIsGameRun(true);
    return true;
}

bool PropertyCmdHandler::on_stLevelUpUserCmd(const Cmd::stLevelUpUserCmd* cmd, uint32_t length) {
    // The popup compares the stored record with the one after the level-up;
    // the notice leaves the stored record alone: the new values come with the next 2142.
    Cmd::CharacterMainData after;
    if (!mainRecordAt(cmd, length, Cmd::stLevelUpUserCmd::kNewDataOffset, after)) {
        return true;
    }
    // A level-up during a battle, or while the battle tips say so, is not kept for later.
    if (BattleControl::instance()->getInBattle()) {
        return true;
    }
    const EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>();
    if (tips != nullptr && tips->getNotShowLevelupPanel()) {
        return true;
    }
    RoleLevelUp* popup = ZovGuiManager::createPanelOnly<RoleLevelUp>();
    if (popup == nullptr) {
        return true;
    }
    popup->initView(&after);
    net::sessionLog("[ROLE LEVEL UP] level %u -> %u", popup->getOldLevel(), popup->getNewLevel());
    popup->ignoreAnchorPointForPosition(false);
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    popup->setPosition(win.width * 0.5f, win.height * 0.5f);
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->addChild(popup, kLevelUpZOrder);
    }
    return true;
}

bool PropertyCmdHandler::on_stGetTiLiZhiTime(const Cmd::stGetTiLiZhiTime* cmd, uint32_t /*length*/) {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    player->setCountDown(cmd->dwSeconds);
    player->setRefreshStrengthTime(GameTime::instance()->GetServerMSTime());
    return true;
}

void PropertyCmdHandler::on_ZeroInfo(const newmassive::ZeroInfo& message) {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    player->setZeroInfo(message.time());
    player->setLoadTime(GameTime::instance()->GetServerMSTime());
}
