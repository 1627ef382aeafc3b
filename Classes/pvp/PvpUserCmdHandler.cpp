#include "PvpUserCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "HandlerRows.h"
#include "SessionListener.h"
#include "TaskManager.h"
#include "XunBaoManager.h"
#include "gamedata.h"

namespace {
CmdHandlerRegistrar<PvpUserCmdHandler> g_registrar(CmdHandlerMgr::Pvp, "PvpUserCmdHandler");
}

void PvpUserCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "PvpUserRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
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
