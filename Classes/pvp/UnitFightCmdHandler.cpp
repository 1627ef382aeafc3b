/*
 * Turns the season server's replies into store updates, toasts, a queued battle action or a panel.
 * init connects the messages to the on_ methods through the rows of UnitFightRows.def. The methods
 * keep no state of their own: season data goes to UnitFightData, rankings and observed teams to
 * ServerBattleRankData, and the battle result to BattleControl's action queue.
 */
#include "UnitFightCmdHandler.h"

#include "BattleControl.h"
#include "BattleRankInfo.h"
#include "CmdHandlerMgr.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "MainFrame.h"
#include "PVEList2.h"
#include "PvpResultActions.h"
#include "ServerBattleRankData.h"
#include "UnitFightData.h"
#include "notifymanager.h"

namespace {

CmdHandlerRegistrar<UnitFightCmdHandler> g_registrar(CmdHandlerMgr::UnitFight, "UnitFightCmdHandler");

// The error text of a check-in the server refused for another reason.
constexpr int kCheckInError = 35001;

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

}  // namespace

void UnitFightCmdHandler::init() {
// The rows of the .def file expand through these two macros, so they must be defined before the
// include; undefining them afterwards keeps them from leaking into the rest of the file.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "UnitFightRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

void UnitFightCmdHandler::on_BattleMainInfo(const csvrBattle::BattleMainInfo& message) {
    getUnitFightData()->receiveUnitFightInfo(message);
}

void UnitFightCmdHandler::on_BattleResult(const csvrBattle::BattleResult& message) {
    std::unique_ptr<stUnitFightBattleEnd> action = stUnitFightBattleEnd::create();
    action->isWin = message.iswin() ? 1 : 0;
    action->score = message.score();
    action->currentScore = message.current_score();
    for (const csvrBattle::AwardInfo& item : message.items()) {
        action->addItem(item.itemid(), item.num());  // the earliest count of an id wins
    }
    // The queue takes ownership here, so action is empty after the move and must not be used below
    // it.
    BattleControl::instance()->pushActionCmd(std::move(action));
}

void UnitFightCmdHandler::on_StartBattle(const csvrBattle::StartBattle& message) {
    switch (message.ret()) {
        case 1:
            toast("这个对手已经被击败了");
            break;
        case 2:
            toast("数据延迟，这个对手已经不存在");
            break;
        case 3:
            toast("群雄逐鹿已经结束");
            break;
        default:
            break;
    }
    // Codes 1 to 3 give a toast and the refused signal, a code such as 4 only the signal, and 0
    // neither.
    if (message.ret() != 0) {
        getUnitFightData()->refuseBattle(message.ret());
    }
}

void UnitFightCmdHandler::on_ActivityEnd(const csvrBattle::ActivityEnd& message) {
    getUnitFightData()->setFinishInfo(message);
}

void UnitFightCmdHandler::on_CSvrCheckInSync(const csvrBattle::CSvrCheckInSync& message) {
    // Taken down before the code is looked at, so a refused check-in does not leave the loading
    // panel up.
    GuiManager::instance()->removeLoadingPanel(true);
    switch (message.ret()) {
        case 0:
            if (PVEList2* list = ZovGuiManager::getPanel<PVEList2>()) {
                list->clearTableViewEvent();
            }
            ui::mainFrame().switchToUnitFight();
            break;
        case 2:
            toast("当前区服不归属于任何赛区，请稍后再试");
            break;
        default:
            notifymanager::instance()->showMsgErrorCode(kCheckInError, nullptr, notifymanager::Notify2, 0.0f);
            break;
    }
}

void UnitFightCmdHandler::on_RetCurRank(const csvrBattle::RetCurRank& message) {
    ServerBattleRankData::instance()->initCurrRankData(message);
}

void UnitFightCmdHandler::on_PreviousRankInfo(const csvrBattle::PreviousRankInfo& message) {
    ServerBattleRankData::instance()->initHistoryRankData(message);
}

// The store raises `observed` for a team already shown; a new one reads the
// store as it enters.
void UnitFightCmdHandler::on_RetObserveInfo(const csvrBattle::RetObserveInfo& message) {
    ServerBattleRankData* ranks = ServerBattleRankData::instance();
    ranks->initOtherUserData(message);
    // Both flags are raised for whatever observe answer arrives, without looking at its content,
    // and before the panel is shown.
    ranks->setCanSendMsg(true);
    ranks->setCanSendHistoryMsg(true);
    ZovGuiManager::registry()->showCentredOnTopLayer<BattleRankInfo>();
}

void UnitFightCmdHandler::on_BuyBattleTime(const csvrBattle::BuyBattleTime& message) {
    // Only the refusals 1 and 2 are reported; any other code, 0 included, passes silently, and no
    // store is changed here.
    switch (message.ret()) {
        case 1:
            toast("您的VIP等级不足，购买失败");
            break;
        case 2:
            toast("您的钻石不足");
            break;
        default:
            break;
    }
}
