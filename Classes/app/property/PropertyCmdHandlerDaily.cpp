// The player-property handler's rows of city tribute, bun eating, sign-in, VIP
// and event replies. The stores and the session data say what changed and the
// screens that show it follow their signals; the handlers here open the
// popups and hand the open screens what a reply shows once.
#include <utility>
#include <vector>

#include "CampPanel.h"
#include "CheckinManager.h"
#include "CheckinTipD.h"
#include "CheicinVIP.h"
#include "EatBunsGetLayer.h"
#include "GiftPanels.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "ViewMain.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "gamedata.h"
#include "notifymanager.h"

namespace {

constexpr int kGrowthFundCode = 19001;
constexpr int kMealResultZOrder = 200;

// A popup of class T built from its layout and shown on the top UI layer;
// null when it cannot be built.
template <class T>
T* showPopup() {
    T* popup = ZovGuiManager::createPanelOnly<T>();
    if (popup != nullptr) {
        popup->show(GuiManager::instance()->getTopUILayer());
    }
    return popup;
}

}  // namespace

bool PropertyCmdHandler::on_stRefreshResidentList(const Cmd::stRefreshResidentList* cmd, uint32_t length) {
    // The city and the money tree's residence clock follow the new list.
    gamedata::instance()->initResidentData(cmd, length);
    return true;
}

bool PropertyCmdHandler::on_stRefreshResidentOne(const Cmd::stRefreshResidentOne* cmd, uint32_t length) {
    using One = Cmd::stRefreshResidentOne;
    gamedata* session = gamedata::instance();
    session->updateResidentDataOne(cmd, length);
    Zov::RecordReader reader(cmd, length);
    reader.seek(One::kIndexOffset);
    const uint16_t index = reader.u16();
    reader.seek(One::kRewardCountOffset);
    const uint32_t count = reader.count(reader.u16(), One::kRewardSize);
    std::vector<uint32_t> amounts;
    for (uint32_t i = 0; i < count; ++i) {
        reader.skip(4);
        amounts.push_back(reader.u32());
    }
    // A resident the list does not hold has nothing to animate; the open
    // city plays the reward.
    if (reader.ok() && index < session->getResidentData().size()) {
        gamedata::residentRewarded().emit(index, amounts);
    }
    return true;
}

bool PropertyCmdHandler::on_stChiBaoZiTime(const Cmd::stChiBaoZiTime* cmd, uint32_t length) {
    Zov::RecordReader reader(cmd, length);
    reader.skip(sizeof(Cmd::NullCmd));
    const bool canEat = reader.u8() != 0;
    const uint32_t best = reader.u32();
    const uint32_t share = reader.u32();
    if (!reader.ok()) {
        return true;
    }
    // The camp hub's reward button follows the flag; with the hub closed the
    // flag stays as it was.
    if (ZovGuiManager::getPanel<CampPanel>() != nullptr) {
        gamedata::instance()->setCanEat(canEat);
    }
    gamedata::mealStateArrived().emit(canEat, best, share);
    gamedata::mealTimesChanged().emit();
    return true;
}

bool PropertyCmdHandler::on_stChiBaoZiTiLi(const Cmd::stChiBaoZiTiLi* cmd, uint32_t length) {
    Zov::RecordReader reader(cmd, length);
    reader.skip(sizeof(Cmd::NullCmd));
    const uint32_t tili = reader.u32();
    const bool top = reader.u8() != 0;
    const uint32_t eaten = reader.u32();
    const uint32_t share = reader.u32();
    if (!reader.ok()) {
        return true;
    }
    EatBunsGetLayer* popup = ZovGuiManager::createPanelOnly<EatBunsGetLayer>();
    if (popup == nullptr) {
        return true;
    }
    popup->initView(tili, top, eaten, share);
    popup->ignoreAnchorPointForPosition(false);
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    popup->setZOrder(kMealResultZOrder);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    popup->setPosition(win.width * 0.5f, win.height * 0.5f);
    GuiManager* gui = GuiManager::instance();
    gui->pushPanel(popup, true, gui->getCurScenePanel());
    return true;
}

bool PropertyCmdHandler::on_stChiBaoZiInfo(const Cmd::stChiBaoZiInfo* /*cmd*/, uint32_t /*length*/) {
    gamedata::mealTimesChanged().emit();
    return true;
}

// The city's activity badge follows the activities' news.
void PropertyCmdHandler::on_ActivityInfo(const activity::ActivityInfo& /*received*/) {
    gamedata::activitiesChanged().emit();
}

void PropertyCmdHandler::on_ActivityInfoSend(const activity::ActivityInfoSend& /*received*/) {
    gamedata::activitiesChanged().emit();
}

void PropertyCmdHandler::on_MoneyTree(const activitynew::MoneyTree& /*received*/) {
    gamedata::activitiesChanged().emit();
}

void PropertyCmdHandler::on_BuyGrowthFund(const massive::BuyGrowthFund& received) {
    if (received.ret()) {
        notifymanager::instance()->showMsgErrorCode(kGrowthFundCode, nullptr, notifymanager::Notify2, 0.0f);
    }
}

void PropertyCmdHandler::on_GetActivityAward(const massive::GetActivityAward& received) {
    if (received.ret()) {
        notifymanager::instance()->showmsg("奖励领取成功", notifymanager::Notify2, 0.0f);
    }
}

void PropertyCmdHandler::on_ResponseSignInDataCmd(const massive::ResponseSignInDataCmd& received) {
    CheckinManager::instance()->initSignInDatas(received);
}

void PropertyCmdHandler::on_RefreshSignInCmd(const massive::RefreshSignInCmd& received) {
    // The answer to a day's sign-in closes its wait.
    GuiManager::instance()->removeLoadingPanel(true);
    CheckinManager::instance()->initRefreshSignInCmd(received);
}

void PropertyCmdHandler::on_ResponseSignInTimesCmd(const massive::ResponseSignInTimesCmd& received) {
    if (CheckinTipD* popup = showPopup<CheckinTipD>()) {
        popup->initLayerData(received);
    }
    // Kept also when the popup could not be built.
    CheckinManager::instance()->setBuQianNum(static_cast<int32_t>(received.times()));
}

void PropertyCmdHandler::on_ResponseVipGetRewardCmd(const massive::ResponseVipGetRewardCmd& received) {
    if (CheicinVIP* popup = showPopup<CheicinVIP>()) {
        popup->initLayerByData(static_cast<int>(received.vip_level()));
    }
}

void PropertyCmdHandler::on_RetOtherUserInfo(const massive::RetOtherUserInfo& received) {
    ViewMain* view = showPopup<ViewMain>();
    if (view == nullptr) {
        return;
    }
    view->initLayerData(received, 0, 0);
    HandBookManager::instance()->updateOthersResponseCardStar(received.card_star());
    view->refreshView();
}

void PropertyCmdHandler::on_ZhaoyunMissionState(const newmassive::ZhaoyunMissionState& received) {
    std::vector<std::pair<uint32_t, uint32_t>> states;
    for (const msg::MissionInfo& mission : received.missions()) {
        states.emplace_back(mission.mission_baseid(), mission.mission_state());
    }
    // The hero-exchange view follows the player's "Zhao Yun missions changed".
    SceneMainCharacter::instance()->setZhaoyunMissState(states);
}

void PropertyCmdHandler::on_CaiwenjiInfo(const newmassive::CaiwenjiInfo& received) {
    // The city and the gift panel follow the stored state.
    gamedata::instance()->updateCaiwenJiInfo(received);
}

void PropertyCmdHandler::on_ResResult(const newmassive::ResResult& received) {
    if (received.result() != 0) {
        return;
    }
    gamedata* session = gamedata::instance();
    newmassive::CaiwenjiInfo gift = session->getCaiwenjiInfo();
    gift.set_step(gift.step() + 1);
    session->updateCaiwenJiInfo(gift);
}
