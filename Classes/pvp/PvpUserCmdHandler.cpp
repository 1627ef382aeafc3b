#include "PvpUserCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "HandlerRows.h"
#include "PvpShopManager.h"
#include "SessionListener.h"
#include "TaskManager.h"
#include "XunBaoManager.h"
#include "gamedata.h"
#include "notifymanager.h"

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

// The shop panels follow the store's signals.
void PvpUserCmdHandler::on_PvpShopInfo(const msg::PvpShopInfo& info) {
    net::sessionListener().removeLoadingPanel(true);
    PvpShopManager::instance()->updateData(info);
}

// The store is left alone: the next shop reply marks the goods sold.
void PvpUserCmdHandler::on_BuyPvpItem(const msg::BuyPvpItem& result) {
    notifymanager* toasts = notifymanager::instance();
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
