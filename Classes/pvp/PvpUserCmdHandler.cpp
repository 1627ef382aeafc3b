#include "PvpUserCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "SessionListener.h"
#include "TaskManager.h"
#include "XunBaoManager.h"
#include "gamedata.h"

namespace {
CmdHandlerRegistrar<PvpUserCmdHandler> g_registrar(CmdHandlerMgr::Pvp, "PvpUserCmdHandler");
}

void PvpUserCmdHandler::init() {
    // The registration table in its fixed order; the rows not yet written
    // take their places between these as their features arrive.
    CmdHandler::MsgDispatcher& msg = CmdHandler::instance()->msg_dispatcher();
    msg.func_reg(this, &PvpUserCmdHandler::on_MissionUpdate);            // row 17
    msg.func_reg(this, &PvpUserCmdHandler::on_RefreshDailyMissionCold);  // row 22
    msg.func_reg(this, &PvpUserCmdHandler::on_RefreshDailyMissionLeft);  // row 23
    msg.func_reg(this, &PvpUserCmdHandler::on_SearchDataInfo);           // row 25
    msg.func_reg(this, &PvpUserCmdHandler::on_SearchNotify);             // row 26
    msg.func_reg(this, &PvpUserCmdHandler::on_RetSearchReward);          // row 27
}

// The task panel and the main frame's badge follow the task store's signals.
void PvpUserCmdHandler::on_MissionUpdate(const msg::MissionUpdate& update) {
    net::sessionListener().removeLoadingPanel(true);
    TaskManager::instance()->updateTask(update);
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
    net::sessionListener().removeLoadingPanel(true);
    XunBaoManager::instance()->initSearchStrData(notify);
}

void PvpUserCmdHandler::on_RetSearchReward(const massive::RetSearchReward& reward) {
    XunBaoManager::instance()->initSearchRewardData(reward);
}
