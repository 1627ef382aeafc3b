#include "PropertyCmdHandler.h"

#include <lua.h>

#include <cstring>

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "DataPool.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "NetErrorManager.h"
#include "SceneMainCharacter.h"
#include "SessionLog.h"
#include "ShellListener.h"
#include "engine/lua/LuaEngine.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "userLogoManager.h"

namespace {
CmdHandlerRegistrar<PropertyCmdHandler> g_registrar(CmdHandlerMgr::Property, "PropertyCmdHandler");

// The record as the player data keeps it; the command's bytes are copied, never
// bound in place.
Cmd::CharacterMainData recordAt(const uint8_t* bytes) {
    static_assert(sizeof(Cmd::CharacterMainData) == Cmd::stDataCharacterMain::kMainDataSize,
                  "the main record travels as its 105 bytes");
    Cmd::CharacterMainData record;
    std::memcpy(&record, bytes, sizeof(record));
    return record;
}
}  // namespace

void PropertyCmdHandler::init() {
    CmdHandler* connection = CmdHandler::instance();
    CmdHandler::CmdDispatcher& cmd = connection->cmd_dispatcher();
    CmdHandler::MsgDispatcher& msg = connection->msg_dispatcher();

    // The registration table, in its fixed order. Rows of the other handler
    // groups (session control, battle map data, items, recruiting, daily
    // features) take their numbered places as they are added.
    cmd.func_reg(this, &PropertyCmdHandler::on_stTimeSyncUserCmd);    // 1  2143
    cmd.func_reg(this, &PropertyCmdHandler::on_stNotifyUserOnline);   // 2  2148
    cmd.func_reg(this, &PropertyCmdHandler::on_stDataCharacterMain);  // 3  2142
    cmd.func_reg(this, &PropertyCmdHandler::on_stNeedCreateRole);     // 4  2053
    cmd.func_reg(this, &PropertyCmdHandler::on_stLevelUpUserCmd);     // 5  2145
    // 6  2037 stDataMapScreenInfo
    // 7  msg::RefreshMapData
    // 8  card::RefreshCardList
    // 9  msg::GuideInfo
    // 10 msg::RecruitData
    // 11 msg::RecruitRes
    // 12 msg::RefreshObject
    // 13 msg::RemoveObject
    // 14 2038 stRetLeaveMap
    cmd.func_reg(this, &PropertyCmdHandler::on_stGetTiLiZhiTime);  // 15 2157
    // 16 2028 stDecomposeEffect
    // 17 msg::EquipItem
    // 18 msg::UnequipItem
    // 19 msg::EquipItemAuto
    // 20 msg::EquipLevelup
    // 21 msg::GiftBagOpenRes
    // 22 msg::stGetNewCardNotify
    // 23 2161 stRetRandomName
    // 24 2163 stRetChangeName
    // 25 msg::ExchangeHero
    // 26 msg::RefreshPvpMapData
    // 27 2166 stTestNetPack
    // 28 2167 stRefreshResidentList
    // 29 2169 stRefreshResidentOne
    // 30 2171 stChiBaoZiTime
    // 31 2174 stChiBaoZiTiLi
    // 32 2172 stChiBaoZiInfo
    // 33 2177 stNotifyClientOtherLogin
    // 34 msg::WearXZB
    // 35 msg::CompositeXZB
    // 36 msg::levelupXZB
    // 37 msg::EquipEnhance
    // 38 2026 stLevelupEffect
    // 39 card::CardLevelUpInfo
    // 40 card::EquipJibanUpdate
    // 41 2029 stEquipLevelup
    // 42 2178 stNotifyClientSound
    // 43 card::ExchangeCard
    // 44 card::SaleCardResult
    // 45 massive::auto_levelxzb
    // 46 2035 stRetChibiRankInfo
    // 47 massive::CommNetConnectRet
    // 48 activity::ActivityInfo
    // 49 activity::ActivityInfoSend
    // 50 activitynew::MoneyTree
    // 51 massive::BuyGrowthFund
    // 52 massive::GetActivityAward
    // 53 massive::CommonSuccessRet
    // 54 massive::ResponseSignInDataCmd
    // 55 massive::RefreshSignInCmd
    // 56 massive::ResponseSignInTimesCmd
    // 57 massive::ResponseVipGetRewardCmd
    // 58 massive::RetOtherUserInfo
    // 59 newmassive::ZhaoyunMissionState
    // 60 massive::QudaoInfo
    msg.func_reg(this, &PropertyCmdHandler::on_ZeroInfo);  // 61 newmassive::ZeroInfo
    // 62 newmassive::KickUserOff
    // 63 newmassive::KickUserToUpdate
    // 64 newmassive::NotifyClientMessage
    // 65 battle::SkillBattleRet
    // 66 newmassive::ResExpeditionPoint
    // 67 newmassive::CaiwenjiInfo
    // 68 newmassive::ResResult
    // 69 newmassive::RunningManNew
    // 70 newmassive::ThousandMilesNew
    // 71 newmassive::CompetitionNew
    // 72 newmassive::UnderCoverNew
    // 73 newmassive::RedCliffNew
    // 74 newmassive::RetQianliRankList
    // 75 newmassive::ServerBattleNew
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

bool PropertyCmdHandler::on_stDataCharacterMain(const Cmd::stDataCharacterMain* cmd, uint32_t /*length*/) {
    using Record = Cmd::stDataCharacterMain;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(cmd);
    gameconfig* flags = gameconfig::instance();
    if (Cmd::getLE32(bytes, Record::kTestVersionOffset) == 1) {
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
    char name[Record::kNameSize + 1] = {};
    std::memcpy(name, bytes + Record::kNameOffset, Record::kNameSize);
    net::sessionLog("[ROLE INFO LAYER]: %s", name);
    GameState::set(GameState::Run);
    const Cmd::CharacterMainData record = recordAt(cmd->mainData);
    SceneMainCharacter* player = SceneMainCharacter::instance();
    player->SetMainData(&record);
    player->initCharacterData();
    app::ShellListener& shell = app::shellListener();
    shell.refreshGameMainUi();
    DataPool::m_bIsLogin = true;
    shell.refreshEnterBattleTips();
    GuiManager::instance()->removeLoadingPanel(true);
    shell.refreshPVEList2();
    userLogoManager::instance()->resetFailNum();
    flags->setIsMaintenance(0);
    flags->setIsGameRun(true);
    return true;
}

bool PropertyCmdHandler::on_stLevelUpUserCmd(const Cmd::stLevelUpUserCmd* cmd, uint32_t /*length*/) {
    // A level-up during a battle, or while the battle tips say so, is not kept for later.
    if (DataPool::exists() && DataPool::instance()->isInBattle()) {
        return true;
    }
    app::ShellListener& shell = app::shellListener();
    if (shell.enterBattleTipsHidesLevelUp()) {
        return true;
    }
    // The notice leaves the stored record alone: the new values come with the next 2142.
    shell.showRoleLevelUp(recordAt(cmd->mainData));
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
