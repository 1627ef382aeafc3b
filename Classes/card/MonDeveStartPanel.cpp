/*
 * Shows one bag list on a card panel and turns a tap on it into an opened hero details page.
 * refreshView embeds the list once and re-sorts it at each later call; the list layer reports back
 * through the delegate calls bagTouchedIndex and updateBtnView. onExit and onEnter hand the scroll
 * offset across a stay off stage. enterType must be set anew for each visit, because onExit clears
 * it, and clickClose picks its destination from it.
 */
#include "MonDeveStartPanel.h"

#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "PanelCacheData.h"
#include "ShowFrame.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

// The pair (-100, -100) stands for "no offset stored yet", so one differing coordinate is enough:
// (-100, 40) counts as kept. The exact float comparison works because the field starts from the
// same literals.
bool kept(const engine::Vec2& offset) {
    return offset.x != -100.0f || offset.y != -100.0f;
}

}  // namespace

MonDeveStartPanel::MonDeveStartPanel()
    : _members{"MonDeveStartPanel.cpp",
               {ZOV_MEMBER("adjustLayer", adjustLayer), ZOV_MEMBER("sortImage", sortImage),
                ZOV_MEMBER("sortButton", sortButton), ZOV_MEMBER("backBtn", backBtn)}} {
    // Kept when the frame shows another panel, so the list's offset survives;
    // back marks it releasable.
    setReleaseOnClose(false);
}

MonDeveStartPanel::~MonDeveStartPanel() {
    if (bagLayer != nullptr) {
        // The layer holds a plain pointer to this panel. It is cleared before our reference goes,
        // so a layer that someone else still retains cannot call into a destroyed panel.
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool MonDeveStartPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonDeveStartPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &MonDeveStartPanel::clickClose);
        }
        if (selectorName == "clickSort") {
            return engine::controlHandler(this, &MonDeveStartPanel::clickSort);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonDeveStartPanel::onCreate() {
    CCBIPanel::onCreate();
    PanelCacheData::instance()->addHisData(msClassTypeName, Zov::VarType(""), Zov::VarType(""));
}

void MonDeveStartPanel::onEnter() {
    // The base enter plays the timeline "in".
    CCBIPanel::onEnter();
    refreshView();
    // Restored after refreshView, because the list is created there on the first entry and
    // re-sorted on later ones.
    if (kept(_keptOffset) && bagLayer != nullptr) {
        bagLayer->setGridOffset(_keptOffset);
    }
}

void MonDeveStartPanel::onExit() {
    if (bagLayer != nullptr && bagLayer->getGridView() != nullptr) {
        _keptOffset = bagLayer->getGridOffset();
    }
    CCBIPanel::onExit();
    enterType = 0;
}

void MonDeveStartPanel::refreshView() {
    addMonsterPanel();
    updateSortInfo();
    if (backBtn != nullptr) {
        backBtn->setZOrder(kBackZ);
    }
}

void MonDeveStartPanel::addMonsterPanel() {
    if (bagLayer != nullptr) {
        return;
    }
    // If embedding yields no layer, bagLayer stays null and the next refreshView tries again.
    if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, kBagFunction, this)) {
        ui::setRetained(bagLayer, layer);
    }
}

void MonDeveStartPanel::updateSortInfo() {
    card::resortBag(bagLayer, kBagFunction);
}

void MonDeveStartPanel::clickSort(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (bagLayer != nullptr) {
        bagLayer->clickSort(nullptr, 1);
    }
}

void MonDeveStartPanel::updateBtnView(const std::string& normalImage, const std::string& lightImage,
                                      bool /*flag*/) {
    ui::showFrame(sortImage, normalImage);
    card::setSortButtonImages(sortButton, normalImage, lightImage);
}

void MonDeveStartPanel::bagTouchedIndex(uint64_t cardId, int /*index*/) {
    ui::mainFrame().switchTo(HeroInfoPanel::msClassTypeName, false);
    auto* details = dynamic_cast<HeroInfoPanel*>(
        GuiManager::instance()->getOrCreatePanel(HeroInfoPanel::msClassTypeName));
    if (details == nullptr) {
        return;
    }
    // The card goes in before the page is opened, so the level-up page comes up for the tapped
    // card. The bare node below serves as the sender, its tag naming the page.
    details->updateBaseInfo(cardId, false);
    engine::Node* page = engine::Node::create();
    page->setTag(HeroInfoPanel::kLevelUpPage);
    details->buttonCallback(page, 1);
}

void MonDeveStartPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    setReleaseOnClose(true);
    ui::MainFrame& frame = ui::mainFrame();
    // Tested before any switch, since leaving the stage resets enterType to 0.
    if (enterType == 0) {
        PanelCacheData::instance()->popTopPanelStack();
        frame.switchTo("MainHeroLayer", false);
        return;
    }
    frame.switchTo("TaskPanel", false);
    frame.showFramed();
    if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
        // The task panel type is one higher than the index click takes: type 3 opens index 2.
        tasks->click(TaskManager::instance()->getPanelType() - 1);
    }
}
