/*
 * Turns server replies into changes of the client's stores, calls on screens and queued battle
 * actions. init() registers the callbacks, which come in two kinds: the `on_st` ones get a raw
 * record with its length, the others a parsed protobuf message. Raw records are read through
 * length-checked helpers, and their callbacks return true even when the record is dropped. Several
 * callbacks set a store first and then emit a signal for the panels to read it. The match flag in
 * PvpMatchManager decides whether a server refusal may still reach the screen.
 */
#include "PvpUserCmdHandler.h"

#include <vector>

#include "ArenaScreens.h"
#include "BattleControl.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GameScene.h"
#include "GetItemPanel.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "LuaHandleMsg.h"
#include "MissionDailyHuoYue.h"
#include "NetErrorManager.h"
#include "PvpMatchManager.h"
#include "PvpResultActions.h"
#include "PvpShopManager.h"
#include "RankData.h"
#include "SceneMainCharacter.h"
#include "SessionListener.h"
#include "SessionLog.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "gamedata.h"
#include "mission_data.pb.h"
#include "notifymanager.h"

namespace {
// A namespace-scope object, so its constructor runs during static initialisation and cannot count
// on globals of other source files being ready.
CmdHandlerRegistrar<PvpUserCmdHandler> g_registrar(CmdHandlerMgr::Pvp, "PvpUserCmdHandler");

// A fixed record copied out within its length; a short one is dropped (the
// dispatcher already refuses it, so this only guards a direct call).
template <class T>
bool take(const T* cmd, uint32_t length, T& out) {
    // `out` may be used only when this returns true; the callers leave their stores untouched
    // otherwise.
    if (pvp::readRecord(cmd, length, out)) {
        return true;
    }
    net::sessionLog("arena command %u of %u bytes dropped", static_cast<unsigned>(T::ID),
                    static_cast<unsigned>(length));
    return false;
}

// A result action keeps the reply as it came, but for the header's order and
// time, which are zero.
template <class Action, class T>
void pushResult(const T& reply) {
    // The reply is const and its header needs changing, so the work is done on a copy.
    T copy = reply;
    copy.cmdorder = 0;
    copy.timestamp = 0;
    // The record travels as plain bytes, so T must be trivially copyable and the Action has to
    // read the same layout as T.
    BattleControl::instance()->pushActionCmd(
        Action::create(reinterpret_cast<const uint8_t*>(&copy), sizeof(copy)));
}

}  // namespace

void PvpUserCmdHandler::init() {
// The .def file lists the rows and these two macros turn each one into a registration, for raw
// commands and for protobuf messages. A new callback therefore needs a row there as well as its
// declaration in the class.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "PvpUserRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

// The shop panels follow the store's signals.
void PvpUserCmdHandler::on_PvpShopInfo(const msg::PvpShopInfo& info) {
    net::sessionListener().removeLoadingPanel(true);
    PvpShopManager::instance()->updateData(info);
}

// The store is left alone: the next shop reply marks the goods sold.
void PvpUserCmdHandler::on_BuyPvpItem(const msg::BuyPvpItem& result) {
    notifymanager* toasts = notifymanager::instance();
    // Codes 0, 1 and 3 show a numbered message, 2 goes to the shop manager and 4 shows a literal
    // text; an unknown code is passed over in silence.
    switch (result.errcode()) {
        case 0:
            toasts->showMsgErrorCode(11003, nullptr, notifymanager::Notify2, 0.0f);
            break;
        case 1:
            toasts->showMsgErrorCode(11001, nullptr, notifymanager::Notify2, 0.0f);
            break;
        case 2:
            PvpShopManager::instance()->noteMoneyShort();
            break;
        case 3:
            toasts->showMsgErrorCode(11002, nullptr, notifymanager::Notify2, 0.0f);
            break;
        case 4:
            // The text says that the rank does not meet the requirement. showmsg takes the words
            // themselves, where showMsgErrorCode takes a number.
            toasts->showmsg("排名不满足要求", notifymanager::Notify2, 0.0f);
            break;
        default:
            break;
    }
}

// The merchant tip is shown from the flag.
void PvpUserCmdHandler::on_CopyOpenShop(const msg::CopyOpenShop& notice) {
    gamedata* session = gamedata::instance();
    session->setOpenShopEntrance(true);
    session->setopenType(static_cast<int32_t>(notice.open_shop_type()));
}

// The task panel and the main frame's badge follow the task store's signals.
void PvpUserCmdHandler::on_MissionUpdate(const msg::MissionUpdate& update) {
    net::sessionListener().removeLoadingPanel(true);
    TaskManager::instance()->updateTask(update);
}

// The open task panel follows the store's signals (vitality, removals).
void PvpUserCmdHandler::on_RefreshVitalityInfo(const massive::RefreshVitalityInfo& info) {
    TaskManager::instance()->initDailyGet(info);
}

void PvpUserCmdHandler::on_RemoveMission(const massive::RemoveMission& removal) {
    // One message may carry several ids; an empty list removes nothing.
    for (const uint64_t id : removal.id()) {
        TaskManager::instance()->removeShowTask(id);
    }
}

void PvpUserCmdHandler::on_MissionFinishRes(const msg::MissionFinishRes& result) {
    constexpr int kClaimRequest = 2;
    constexpr int kTaskRewardEvent = 42;
    // Reported before the result is looked at, so a refused claim counts as an answered request
    // too.
    NetErrorManager::instance()->receiveMsg(kClaimRequest);
    // Shared by the two paths that close the grid, the refusal and the task that is not daily. A
    // null panel means that there is nothing to close.
    const auto closeRewardGrid = [] {
        if (GetItemPanel* grid = ZovGuiManager::getPanel<GetItemPanel>()) {
            grid->removeFromParent();
        }
    };
    // A result of 0 ends here: no reward is shown and missionClaimed is not emitted.
    if (result.res() == 0) {
        closeRewardGrid();
        return;
    }
    const pb::mission_data_data& row = tbx::mission_data(result.missionbaseid());
    // The message carries only the task's base id; its kind and its reward come from the table
    // row.
    if (row.dailyortarget() == static_cast<uint32_t>(TaskManager::kDaily)) {
        auto* popup = ZovGuiManager::createPanelOnly<MissionDailyHuoYue>();
        TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
        // Without a popup or a top layer the display is skipped, but the signal at the end still
        // goes out.
        if (popup != nullptr && top != nullptr) {
            popup->show(top, true);
            // The table's reward text is split into vitality and experience, and the popup needs
            // both numbers twice: once for its labels' setters and once for updatebaseInfo.
            const TaskManager::DailyGain gain = TaskManager::dailyGainOf(row.reward());
            popup->setHuoYueNum(gain.vitality);
            popup->setExpNum(gain.experience);
            popup->refreshView();
            popup->updatebaseInfo(gain.vitality, gain.experience);
        }
    } else {
        closeRewardGrid();
        // `id` is a local passed by its address, so it is valid only for the length of the script
        // call.
        engine::BoxedValue id(static_cast<int>(result.missionbaseid()));
        LuaHandleMsg::executeLuaScript(kTaskRewardEvent,
                                       LuaHandleMsg::Values{&id, engine::BoxedValue::create(true)});
    }
    // Reached by daily and other tasks alike, after the reward has been dealt with, so listeners
    // hear of each accepted claim once.
    TaskManager::signals().missionClaimed.emit();
}

void PvpUserCmdHandler::on_RefreshDailyMissionCold(const massive::RefreshDailyMissionCold& cold) {
    TaskManager::instance()->initDailyCold(cold);
}

void PvpUserCmdHandler::on_RefreshDailyMissionLeft(const massive::RefreshDailyMissionLeft& left) {
    TaskManager::instance()->initDailyLeft(left);
}

void PvpUserCmdHandler::on_SearchDataInfo(const massive::SearchDataInfo& info) {
    // The search panel may ask again.
    gamedata::instance()->setRefreshXunLock(false);
    XunBaoManager::instance()->initSearchData(info);
}

void PvpUserCmdHandler::on_SearchNotify(const massive::SearchNotify& notify) {
    // This reply ends the wait on screen; the two other search replies here leave the loading
    // panel as it is.
    net::sessionListener().removeLoadingPanel(true);
    XunBaoManager::instance()->initSearchStrData(notify);
}

void PvpUserCmdHandler::on_RetSearchReward(const massive::RetSearchReward& reward) {
    XunBaoManager::instance()->initSearchRewardData(reward);
}

bool PvpUserCmdHandler::on_stRetPvpInfo(const Cmd::stRetPvpInfo* cmd, uint32_t length) {
    Cmd::stRetPvpInfo info;
    if (!take(cmd, length, info)) {
        return true;
    }
    SceneMainCharacter* player = SceneMainCharacter::instance();
    player->setRank(static_cast<int>(info.rank));
    // The signal carries the rank read back from the player, so listeners get the value that was
    // really stored.
    PvpMatchManager::signals().rankChanged.emit(player->getRank());
    return true;
}

bool PvpUserCmdHandler::on_stRetPvpBangInfo(const Cmd::stRetPvpBangInfo* cmd, uint32_t length) {
    // The board refuses a count past the bytes whole and keeps the last one.
    if (!getRankData()->initDefaultData(cmd, length)) {
        net::sessionLog("arena board of %u bytes dropped", static_cast<unsigned>(length));
    }
    return true;
}

bool PvpUserCmdHandler::on_stRetPvpTeamInfo(const Cmd::stRetPvpTeamInfo* cmd, uint32_t length) {
    Cmd::stRetPvpTeamInfo teams;
    if (take(cmd, length, teams)) {
        pvp::arenaScreens().showRankTeam(teams);
    }
    return true;
}

bool PvpUserCmdHandler::on_stRetMatchPlayer(const Cmd::stRetMatchPlayer* cmd, uint32_t length) {
    Cmd::stRetMatchPlayer reply;
    if (take(cmd, length, reply)) {
        PvpMatchManager::instance()->initMatchPlayers(reply);
    }
    return true;
}

bool PvpUserCmdHandler::on_stPvpResult(const Cmd::stPvpResult* cmd, uint32_t length) {
    Cmd::stPvpResult result;
    if (!take(cmd, length, result)) {
        return true;
    }
    BattleControl* control = BattleControl::instance();
    // The battle has its answer: it must not send its result again.
    if (GameScene* scene = control->getGameScene()) {
        scene->setCleanState(GameScene::CleanAnswered);
    }
    pushResult<stPvpEnd>(result);
    return true;
}

bool PvpUserCmdHandler::on_stPvpHighRankReward(const Cmd::stPvpHighRankReward* cmd, uint32_t length) {
    Cmd::stPvpHighRankReward reward;
    if (take(cmd, length, reward)) {
        // The scene's clean state stays as it is here; only on_stPvpResult marks the battle as
        // answered.
        pushResult<stPvpHighRank>(reward);
    }
    return true;
}

bool PvpUserCmdHandler::on_stPvpHighGroupReward(const Cmd::stPvpHighGroupReward* cmd, uint32_t length) {
    Cmd::stPvpHighGroupReward reward;
    if (take(cmd, length, reward)) {
        pushResult<stPvpHighGroup>(reward);
    }
    return true;
}

bool PvpUserCmdHandler::on_stMatchRefreshCount(const Cmd::stMatchRefreshCount* cmd, uint32_t length) {
    Cmd::stMatchRefreshCount counts;
    if (!take(cmd, length, counts)) {
        return true;
    }
    // The three values are set together from one record, so the counts and the price belong to the
    // same moment.
    PvpMatchManager* match = PvpMatchManager::instance();
    match->setFreeRefreshCount(counts.freeCount);
    match->setPayRefreshCount(counts.payCount);
    match->setChargePrice(counts.price);
    return true;
}

bool PvpUserCmdHandler::on_stBattleColdTime(const Cmd::stBattleColdTime* cmd, uint32_t length) {
    Cmd::stBattleColdTime cold;
    if (!take(cmd, length, cold)) {
        return true;
    }
    // Stored before the signal, which carries no value: a listener has to read the new time from
    // the manager.
    PvpMatchManager::instance()->setColdLeftTime(cold.seconds);
    PvpMatchManager::signals().coldTimeChanged.emit();
    return true;
}

bool PvpUserCmdHandler::on_stRetCardDetailInfo(const Cmd::stRetCardDetailInfo* cmd, uint32_t length) {
    Cmd::stRetCardDetailInfo card;
    if (take(cmd, length, card)) {
        pvp::arenaScreens().showHeroDetail(card);
    }
    return true;
}

bool PvpUserCmdHandler::on_stRetPvpLog(const Cmd::stRetPvpLog* cmd, uint32_t length) {
    std::vector<Cmd::PvpLogData> reports;
    // The reports are a list of varying length, hence the separate reader; when it fails, the log
    // stored earlier stays in place.
    if (!pvp::readPvpLog(cmd, length, reports)) {
        net::sessionLog("arena reports of %u bytes dropped", static_cast<unsigned>(length));
        return true;
    }
    // The list is moved out, so `reports` must not be used after this.
    PvpMatchManager::instance()->initMatchLog(std::move(reports));
    return true;
}

bool PvpUserCmdHandler::on_stRetMatchPlayerInfo(const Cmd::stRetMatchPlayerInfo* cmd, uint32_t length) {
    Cmd::stRetMatchPlayerInfo team;
    if (take(cmd, length, team)) {
        // The team is not stored here; it goes straight to whoever is connected to the signal at
        // this moment.
        PvpMatchManager::signals().opponentTeamArrived.emit(team);
    }
    return true;
}

// Accepts the command and uses none of it.
bool PvpUserCmdHandler::on_stPvpRankChange(const Cmd::stPvpRankChange* /*cmd*/, uint32_t /*length*/) {
    return true;
}

bool PvpUserCmdHandler::on_stServerNotifyClient(const Cmd::stServerNotifyClient* cmd, uint32_t length) {
    Cmd::stServerNotifyClient notify;
    if (!take(cmd, length, notify)) {
        return true;
    }
    PvpMatchManager* match = PvpMatchManager::instance();
    if (notify.kind == Cmd::stServerNotifyClient::kStartBattle) {
        GuiManager::instance()->startPvpSceneReplace(notify.charId, notify.value);
        // Cleared once the battle starts, so that a refusal arriving afterwards stops at the test
        // below.
        match->setInPvpMatch(false);
        return true;
    }
    // Outside an arena match a late refusal must not open a popup over
    // another feature.
    if (!match->getInPvpMatch()) {
        return true;
    }
    // The pending scene change is dropped before the hint opens, since the refused battle will not
    // start.
    GuiManager::instance()->clearSceneReplace();
    pvp::arenaScreens().showHint(static_cast<int>(notify.kind), notify.charId);
    return true;
}

bool PvpUserCmdHandler::on_stPvpChargeCount(const Cmd::stPvpChargeCount* cmd, uint32_t length) {
    Cmd::stPvpChargeCount count;
    if (take(cmd, length, count)) {
        // Replaces the stored count with the server's figure; no signal is emitted here.
        PvpMatchManager::instance()->setPayFightCound(count.count);
    }
    return true;
}
