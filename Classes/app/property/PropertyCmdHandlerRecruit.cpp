// The player-property handler's rows of recruiting, hero exchange and new
// heroes: the free-recruit counters, a recruit's result with its reveal and
// failure popups, the two hero exchanges and the notice of a new hero.
#include "CCNotificationManager.h"
#include "CardExchangeLayer.h"
#include "ExchangeCell.h"
#include "GachaPanel.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "LuaHandleMsg.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewCardData.h"
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "gachaHintCash.h"
#include "gachaHintFull.h"
#include "gachaHintYuxi.h"
#include "gachadata.pb.h"
#include "itemlistdata.pb.h"
#include "notifymanager.h"
#include "push_main.pb.h"

namespace {

constexpr unsigned int kFreeRecruitPush = 3;  // push_main row and notification id
constexpr int kHintCashZ = 10;

enum RecruitFail : uint32_t {
    kRecruitDone = 0,
    kHeroBagFull = 1,
    kYuxiHint = 3,
    kNotFreeTime = 4,
    kNoCash = 5,
};

enum RecruitCardType : uint32_t { kRecruitHero = 1, kRecruitItem = 2 };

TopUILayer* topLayer() {
    return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
}

// Builds a popup and shows it modal and centred on the top UI layer.
void showOnTop(TopUILayer* top, const char* name) {
    if (Panel* popup = GuiManager::instance()->createPanel(name, true)) {
        if (popup->getParent() == nullptr) {
            popup->setModal(true);
            popup->show(top, true);
        }
    }
}

// What the scripts are told a recruit gave: the hero a soul stands for (the
// `id` column of its item, not `item_id`), the card's base id, or 0.
int recruitValue(const msg::RecruitRes& result) {
    if (result.cardinfos_size() == 0) {
        return 0;
    }
    const msg::RecruitCardInfo& first = result.cardinfos(0);
    if (first.type() == kRecruitItem) {
        const uint32_t itemId = tbx::gachadata(first.cardid()).itemid();
        return static_cast<int>(tbx::itemlistdata(itemId).id());
    }
    if (first.type() == kRecruitHero) {
        const MonsterCard* card = MonsterCardManager::instance()->getCardById(first.thisid());
        return card == nullptr ? 0 : static_cast<int>(card->getBaseId());
    }
    return 0;
}

}  // namespace

void PropertyCmdHandler::on_RecruitData(const msg::RecruitData& received) {
    CCNotificationManager::getNotificationManager()->notification(tbx::push_main(kFreeRecruitPush).pushtxt(),
                                                                  static_cast<long>(received.lefttime()), 0,
                                                                  static_cast<int>(kFreeRecruitPush), true);
    // The open recruit list restarts its countdown from them.
    SceneMainCharacter::signals().recruitCountdownArrived.emit(static_cast<int>(received.lefttime()),
                                                               static_cast<int>(received.leftcrittime()));
    if (SceneMainCharacter* player = getMainCharacter()) {
        player->setFreeGachaLeftTime(received.lefttime());
        player->setUserRecruitNum(received.recruittoken());
        player->setGachaPurpleOrOrange(received.next_state());
    }
    // The recruit list, the recruit panel and the top bar redraw.
    SceneMainCharacter::signals().recruitChanged.emit();
}

void PropertyCmdHandler::on_RecruitRes(const msg::RecruitRes& received) {
    GuiManager::instance()->removeLoadingPanel(true);
    TopUILayer* top = topLayer();
    if (top != nullptr) {
        // The press's lock ends with the answer.
        top->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        top->setTransitionKind(TopUILayer::kGachaTransition);
    }
    int value = 0;
    switch (received.failtype()) {
        case kRecruitDone:
            // A success without cards has nothing to reveal.
            if (top != nullptr && received.cardinfos_size() > 0) {
                top->beginGachaAnimate(received);
            }
            value = recruitValue(received);
            break;
        case kHeroBagFull:
            if (top != nullptr) {
                showOnTop(top, gachaHintFull::msClassTypeName);
            }
            break;
        case kYuxiHint:
            if (top != nullptr) {
                showOnTop(top, gachaHintYuxi::msClassTypeName);
            }
            break;
        case kNotFreeTime:
            notifymanager::instance()->showmsg("不在免费时间", notifymanager::Notify2, 0.f);
            break;
        case kNoCash:
            if (GachaPanel* panel = ZovGuiManager::getPanel<GachaPanel>()) {
                if (gachaHintCash* hint = ZovGuiManager::createPanelOnly<gachaHintCash>()) {
                    panel->addChild(hint, kHintCashZ);
                }
            }
            break;
        default:
            break;
    }
    LuaHandleMsg::executeLuaScript(LuaHandleMsg::kGetCard, value);
}

void PropertyCmdHandler::on_stGetNewCardNotify(const msg::stGetNewCardNotify& received) {
    TRACE("NEW GET HERO ID: %d", static_cast<int>(received.baseid()));
    NewCardData::instance()->addNewCardID(static_cast<int>(received.baseid()));
}

void PropertyCmdHandler::on_ExchangeHero(const msg::ExchangeHero& received) {
    getHandBookData()->reloadExchangeCard();
    if (received.exchangeres()) {
        if (CardExchangeLayer* layer = ZovGuiManager::getPanel<CardExchangeLayer>()) {
            layer->exchangeSuccess();
        }
    } else {
        notifymanager::instance()->showMsgErrorCode(static_cast<int>(HandBookData::kExchangeFailCode),
                                                    nullptr, notifymanager::Notify2, 0.f);
    }
}

void PropertyCmdHandler::on_ExchangeCard(const card::ExchangeCard& received) {
    // The recruit panel's exchange tab and red point, and the main frame's
    // top bar, follow the exchange state; the confirmation goes.
    HandBookData::signals().exchangeChanged.emit();
    if (ExchangeTips* tips = ZovGuiManager::getPanel<ExchangeTips>()) {
        tips->removeFromParentAndCleanup(true);
    }
    if (received.result() != 0) {
        // The same reveal as a recruit of one owned hero.
        msg::RecruitRes reveal;
        msg::RecruitCardInfo* info = reveal.add_cardinfos();
        info->set_thisid(received.thisid());
        info->set_type(kRecruitHero);
        if (GachaPanel* gacha = ZovGuiManager::getPanel<GachaPanel>()) {
            gacha->beginAnimate(reveal);
        }
    }
}

void PropertyCmdHandler::on_RefreshCardList(const card::RefreshCardList& /*received*/) {}
