/*
 * Lists the cards for a star-up and takes the player from a tapped card to its details. Each entry
 * sorts the cards in the manager, makes the list if there is none yet and then applies the list's
 * own sort. The embedded list reports taps and sort button images back through the delegate
 * methods, so it must not keep its pointer to this panel once the panel is gone.
 */
#include "MonEvoStartPanel.h"

#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "PanelCacheData.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "unitdata.pb.h"

MonEvoStartPanel::MonEvoStartPanel()
    : _members{"MonEvoStartPanel.cpp",
               {ZOV_MEMBER("adjustLayer", adjustLayer), ZOV_MEMBER("sortButton", sortButton),
                ZOV_MEMBER("backBtn", backBtn)}} {}

MonEvoStartPanel::~MonEvoStartPanel() {
    // Cleared first, because another owner could keep the list alive after this panel is
    // destroyed.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool MonEvoStartPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoStartPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &MonEvoStartPanel::clickClose);
        }
        if (selectorName == "clickSort") {
            return engine::controlHandler(this, &MonEvoStartPanel::clickSort);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonEvoStartPanel::onCreate() {
    CCBIPanel::onCreate();
    // Recorded at creation and not in onEnter, so coming back to the same panel adds no further
    // entry.
    PanelCacheData::instance()->addHisData(msClassTypeName, Zov::VarType(""), Zov::VarType(""));
}

void MonEvoStartPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MonEvoStartPanel::onExit() {
    CCBIPanel::onExit();
    // The entry type lasts for one visit: whoever relies on it must set it again after the panel
    // has left the screen.
    enterType = 0;
}

void MonEvoStartPanel::refreshView() {
    // The store is sorted before the list is embedded, so a new list is built from cards already
    // in order.
    MonsterCardManager::instance()->sortCardsByEvo();
    if (bagLayer == nullptr) {
        if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, kBagFunction, this)) {
            ui::setRetained(bagLayer, layer);
        }
    }
    if (backBtn != nullptr) {
        // Puts the back button above siblings with a z order below 1000, the embedded list's layer
        // among them if it shares the parent.
        backBtn->setZOrder(kBackZ);
    }
    updateSortInfo();
}

void MonEvoStartPanel::updateSortInfo() {
    card::resortBag(bagLayer, kBagFunction);
}

void MonEvoStartPanel::clickSort(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (bagLayer != nullptr) {
        // The list gets a null sender and event 1, whatever the button itself passed.
        bagLayer->clickSort(nullptr, 1);
    }
}

void MonEvoStartPanel::updateBtnView(const std::string& normalImage, const std::string& lightImage,
                                     bool /*flag*/) {
    card::setSortButtonImages(sortButton, normalImage, lightImage);
}

void MonEvoStartPanel::bagTouchedIndex(uint64_t cardId, int /*index*/) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const MonsterCard* card = cards->getCardById(cardId);
    // The id is looked up again at the tap, and a card no longer in the store is ignored.
    if (card == nullptr) {
        return;
    }
    // Checked before the screen changes, so a hero with evolution 0 gets the message while the
    // list stays open.
    if (tbx::unitdata(card->getBaseId()).evolution() == 0) {
        notifymanager::instance()->showMsgErrorCode(kNoPlanError, nullptr, notifymanager::Notify2, 0.0f);
        return;
    }
    ui::mainFrame().switchTo(HeroInfoPanel::msClassTypeName, false);
    auto* details = dynamic_cast<HeroInfoPanel*>(
        GuiManager::instance()->getOrCreatePanel(HeroInfoPanel::msClassTypeName));
    if (details == nullptr) {
        return;
    }
    // The details are first filled for the card and then turned to its star-up page; both calls
    // need the same id.
    details->updateBaseInfo(cardId, false);
    details->showShengXingWithId(cardId);
    cards->setLastHeroInfoPanel(HeroInfoPanel::kStarUpPage);
}

void MonEvoStartPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    PanelCacheData::instance()->popTopPanelStack();
    ui::mainFrame().goBack();
    if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
        ui::mainFrame().showFramed();
        // The task panel's types count from 1 and its tabs from 0, so type 3 clicks tab 2.
        tasks->click(TaskManager::instance()->getPanelType() - 1);
    }
}
