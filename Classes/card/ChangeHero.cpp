/*
 * Sends the requests that put a hero on one position of a line-up or take one off; it never edits
 * the line-up itself. `refreshView` embeds the card list with this panel as its delegate, so a
 * touched card comes back through `bagTouchedIndex`, is checked by `ableToAddTeam` and goes out
 * through `sendEnterTeamMsg`. `setTeamDataWithIdx` has to run before that, because the team and
 * position start at -1 and the checks and requests read them. The list and its scroll offset
 * survive leaving the stage, the two pvp flags do not.
 */
#include "ChangeHero.h"

#include <cstdio>

#include "CardPanels.h"
#include "CardTeamManager.h"
#include "CardUiServices.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LineUpRequests.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipMainPanel.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "unitdata.pb.h"

namespace {

// Stands for "no offset kept yet". It has to equal the starting value of `_keptOffset` in the
// header, or the first `onEnter` would scroll the list there.
const engine::Vec2 kNoOffset(-100.0f, -100.0f);

}  // namespace

ChangeHero::ChangeHero()
    : _members{"ChangeHero.cpp",
               {ZOV_MEMBER("adjustLayer", adjustLayer), ZOV_MEMBER("downPositionBtn", downPositionBtn),
                ZOV_MEMBER("downWriting", downWriting), ZOV_MEMBER("cardNumLabel", cardNumLabel),
                ZOV_MEMBER("sortImage", sortImage), ZOV_MEMBER("sortButton", sortButton),
                ZOV_MEMBER("downLayer", downLayer), ZOV_MEMBER("backBtn", backBtn)}} {}

ChangeHero::~ChangeHero() {
    // The list holds a plain pointer back to this panel and may live on if something else retains
    // it, so the link is cut before the release.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool ChangeHero::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ChangeHero::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickDownPosition") {
            return engine::controlHandler(this, &ChangeHero::clickDownPosition);
        }
        if (selectorName == "clickBack") {
            return engine::controlHandler(this, &ChangeHero::backFromLayout);
        }
        if (selectorName == "clickSort") {
            return engine::controlHandler(this, &ChangeHero::clickSort);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ChangeHero::onEnter() {
    CCBIPanel::onEnter();
    // Goes first because it builds the list when there is none, and the kept offset can only be
    // set on an existing list.
    refreshView();
    // One differing coordinate is enough: (0, -100) is restored, (-100, -100) is not.
    if ((_keptOffset.x != kNoOffset.x || _keptOffset.y != kNoOffset.y) && bagLayer != nullptr) {
        bagLayer->setGridOffset(_keptOffset);
    }
}

void ChangeHero::onExit() {
    if (bagLayer != nullptr && bagLayer->getGridView() != nullptr) {
        _keptOffset = bagLayer->getGridOffset();
    }
    // Both flags last for one visit, so they have to be set again each time the panel is opened
    // for pvp.
    PvpTeam = false;
    PvpDefence = false;
    CCBIPanel::onExit();
}

void ChangeHero::refreshView() {
    // Built once and then reused. When the embedding gives no layer, `bagLayer` stays null and the
    // next refresh tries again.
    if (bagLayer == nullptr) {
        if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, MonsterCardManager::kHeroSwap, this)) {
            ui::setRetained(bagLayer, layer);
        }
    }
    updateSortInfo();
    if (downLayer != nullptr) {
        downLayer->setZOrder(kDownLayerZ);
    }
    if (backBtn != nullptr) {
        backBtn->setZOrder(kBackZ);
    }
}

// `slot` counts from 0 and is stored plus one: slot 2 becomes `SelectIndex` 3, and the requests
// send 3 - 1 = 2 again. The manager's current line-up is set before `updateDownBtnVis`, whose
// query passes a position but no line-up.
void ChangeHero::setTeamDataWithIdx(int team, int slot) {
    TeamIndex = team;
    SelectIndex = slot + 1;
    CardTeamManager::instance()->setCurSelectedTeam(team);
    updateDownBtnVis();
    refreshCardNum();
    if (bagLayer != nullptr && bagLayer->getGridView() != nullptr) {
        // The candidates depend on the line-up edited.
        const engine::Vec2 offset = bagLayer->getGridOffset();
        // The offset is read before the reload and put back after it, so the player keeps the same
        // place in the list.
        bagLayer->reloadGridView();
        bagLayer->setGridOffset(offset);
    }
}

void ChangeHero::updateSortInfo() {
    card::resortBag(bagLayer, MonsterCardManager::kHeroSwap);
}

void ChangeHero::refreshCardNum() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    char text[32];
    // With 32-bit ints the longest text is 11 + 1 + 11 characters and the terminator, 24 in all,
    // so the buffer cannot overflow.
    std::snprintf(text, sizeof text, "%d/%d", cards->getOwnCardNum(), cards->getMaxsize());
    ui::setText(cardNumLabel, text);
}

void ChangeHero::updateDownBtnVis() {
    const bool held = CardTeamManager::instance()->getTouchCardIsInTeam(SelectIndex - 1);
    ui::setShown(downWriting, held);
    ui::setShown(downPositionBtn, held);
}

void ChangeHero::updateBtnView(const std::string& normalImage, const std::string& lightImage, bool /*flag*/) {
    ui::showFrame(sortImage, normalImage);
    ui::showFrame(nullptr, lightImage);  // a missing one is toasted
    card::setSortButtonImages(sortButton, normalImage, lightImage);
}

void ChangeHero::bagTouchedIndex(uint64_t cardId, int /*index*/) {
    if (ableToAddTeam(cardId)) {
        sendEnterTeamMsg(cardId);
    }
}

// An id the manager does not know is refused without a toast. The rule compares the hero's base
// id, not the card id, so a second card of the same hero is refused too.
bool ChangeHero::ableToAddTeam(uint64_t cardId) const {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    if (card == nullptr) {
        return false;
    }
    const int heroId = static_cast<int>(card->getBaseId());
    if (!CardTeamManager::instance()->baseIdOK(heroId, SelectIndex - 1)) {
        const std::string text = "已经有另一名" + tbx::unitdata(card->getBaseId()).name() + "上阵了哟";
        notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
        return false;
    }
    return true;
}

void ChangeHero::sendEnterTeamMsg(uint64_t cardId) {
    // Looked up again, so that an unknown id sends nothing when this is called without the check.
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    if (card == nullptr) {
        return;
    }
    card::sendUpCardTeam(static_cast<unsigned>(TeamIndex), SelectIndex - 1, cardId);
    card::CardUiServices& services = card::cardUiServices();
    // The voice starts with the request and does not wait for the reply; a sound id of 0 plays
    // nothing.
    if (const int sound = services.unitDefaultSoundId(card->getBaseId())) {
        services.playVoice(sound);
    }
}

bool ChangeHero::ableLeaveTeam() const {
    // Tests for exactly one hero, so an empty line-up passes; the caller first makes sure that the
    // position is held.
    if (CardTeamManager::instance()->getMemberNumInTeam() == 1) {
        notifymanager::instance()->showMsgErrorCode(kOneHeroLeftCode, "", notifymanager::Notify2, 0.0f);
        return false;
    }
    return true;
}

void ChangeHero::sendLeaveTeamMsg() {
    card::sendDownCardTeam(static_cast<unsigned>(TeamIndex), SelectIndex - 1);
    GuiManager::instance()->addLoadingPanel(false);
}

void ChangeHero::clickDownPosition(engine::Ref* /*sender*/, unsigned /*event*/) {
    // An id of 0 is an empty position and the press does nothing. It is tested first because
    // `ableLeaveTeam` shows a message, which would otherwise appear for an empty position.
    if (CardTeamManager::instance()->getCurTeamIdxId(SelectIndex - 1) != 0 && ableLeaveTeam()) {
        sendLeaveTeamMsg();
    }
}

void ChangeHero::clickSort(engine::Ref* sender, unsigned event) {
    if (bagLayer != nullptr) {
        bagLayer->clickSort(sender, event);
    }
}

void ChangeHero::clickBack(engine::Ref* /*sender*/, int /*value*/) {
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    // Read before going back: leaving the stage clears them.
    const bool pvpTeam = PvpTeam;
    const bool pvpDefence = PvpDefence;
    // The panels below are looked up after this step and may be null. If both flags were set, the
    // attack mode wins.
    frame.goBack();
    if (OrgTeams* teams = ZovGuiManager::getPanel<OrgTeams>()) {
        if (pvpTeam) {
            teams->setTeamAttackMode();
            teams->setPvpEnter(true);
        } else if (pvpDefence) {
            teams->setPvpDefence(true);
            // The tab sound, as a tab press would play it.
            teams->click(1);
        }
    }
    if (NewEquipMainPanel* equipment = ZovGuiManager::getPanel<NewEquipMainPanel>()) {
        equipment->updateBaseInfo();
    }
}
