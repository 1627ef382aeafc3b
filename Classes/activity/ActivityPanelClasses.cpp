/*
 * Fills the caller's registry with one maker for each panel class of these features. The class is
 * passed as the template argument alone, so a new panel takes its header above and one more call
 * below. Nothing is stored here; what the calls add lives in `makers`.
 */
#include "ActivityPanelClasses.h"

#include "CampChiBaoZi.h"
#include "CampPanel.h"
#include "CampXingBu.h"
#include "CampXingBuEnd.h"
#include "CampXingBuHead.h"
#include "CampXingBuPay.h"
#include "CampXingBuPlay.h"
#include "CheckInBegin.h"
#include "CheckinBox.h"
#include "CheckinInstr.h"
#include "CheckinLayer.h"
#include "CheckinTipD.h"
#include "Checkincell.h"
#include "CheicinVIP.h"
#include "EatBunsGetLayer.h"
#include "EatBunsLayer.h"
#include "GetItemPanel.h"
#include "GetZhaoYunPanels.h"
#include "GiftPanels.h"
#include "MakeMoneyTreePanel.h"
#include "MakeMoneyTreeTips.h"
#include "MissionDailyHuoYue.h"
#include "MissionDailyPanels.h"
#include "MissionDailyReflashCash.h"
#include "MissionDailyReflashFree.h"
#include "MissionGoldFinishPanel.h"
#include "TaskPanels.h"
#include "XunBaoCell.h"
#include "XunBaoDoing.h"
#include "XunBaoDoingCell.h"
#include "XunBaoGiveUp.h"
#include "XunBaoMain.h"
#include "XunBaoNotice.h"
#include "XunBaoReflash.h"
#include "XunBaoRewardGet.h"

namespace activity {

// Runs straight through without a condition, so a caller gets the full set from one call.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<GetItemPanel>();
    makers.add<CampPanel>();
    makers.add<EatBunsLayer>();
    makers.add<EatBunsGetLayer>();
    // CampPanel asks for this class, XunBaoMain and XunBaoDoing by type name through
    // ZovGuiManager::createPanelOnly, and for CampXingBu and XunBaoRewardGet through
    // GuiManager::createPanel.
    makers.add<CampChiBaoZi>();
    makers.add<CampXingBu>();
    makers.add<CampXingBuHead>();
    makers.add<CampXingBuPay>();
    makers.add<CampXingBuPlay>();
    makers.add<CampXingBuEnd>();
    makers.add<CheckinLayer>();
    makers.add<CheckinTipD>();
    makers.add<CheicinVIP>();
    makers.add<CheckinBox>();
    // The types named as cells go through the same call as the screens, with no flag to tell them
    // apart.
    makers.add<Checkincell>();
    makers.add<CheckinInstr>();
    makers.add<CheckInBegin>();
    makers.add<GiveRewardPanel>();
    makers.add<LoginRewardPanel>();
    makers.add<GainFirstConsumeReward>();
    makers.add<GetZhaoYunView>();
    makers.add<GetZhaoYunCell>();
    makers.add<MakeMoneyTreePanel>();
    makers.add<MakeMoneyTreeTips>();
    makers.add<TaskPanel>();
    makers.add<TaskCell>();
    makers.add<MissionDaily>();
    makers.add<MissionDailyCell>();
    makers.add<MissionDailyBoxGet>();
    makers.add<MissionDailyReflashCash>();
    makers.add<MissionDailyReflashFree>();
    makers.add<MissionGoldFinishPanel>();
    makers.add<MissionDailyHuoYue>();
    makers.add<TaskTips>();
    makers.add<XunBaoMain>();
    makers.add<XunBaoDoing>();
    makers.add<XunBaoRewardGet>();
    makers.add<XunBaoCell>();
    makers.add<XunBaoDoingCell>();
    makers.add<XunBaoGiveUp>();
    makers.add<XunBaoNotice>();
    makers.add<XunBaoReflash>();
}

}  // namespace activity
