/*
 * Every refresh of the rebirth list ends in updateBaseInfo, whether it starts from entering the
 * screen, from refreshView or from the rebirthReturned signal. The candidates are rebuilt in
 * MonsterCardManager first, and then the embedded bag layer draws them. That layer is made once
 * and held by a retained reference, while the signal stays connected only between onEnter and
 * onExit.
 */
#include "HeroRebornPanel.h"

#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "RebornTipPanel.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

HeroRebornPanel::HeroRebornPanel()
    : _members{"HeroRebornPanel.cpp", {ZOV_MEMBER("tableLayer", tableLayer)}} {}

HeroRebornPanel::~HeroRebornPanel() {
    // The bag layer keeps this panel as its delegate and can outlive the release below, so the
    // back pointer is cleared first.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool HeroRebornPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroRebornPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HeroRebornPanel::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void HeroRebornPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    _rebirthReturned = MonsterCardManager::signals().rebirthReturned.connect([this] { updateBaseInfo(); });
}

void HeroRebornPanel::onExit() {
    _rebirthReturned.disconnect();
    CCBIPanel::onExit();
}

void HeroRebornPanel::updateBaseInfo() {
    MonsterCardManager::instance()->updateRebornData();
    // The pointer stays null when embedding fails, so the next refresh tries again.
    if (bagLayer == nullptr) {
        if (MonsterBagLayer* layer = card::embedBagLayer(tableLayer, 15, this)) {
            ui::setRetained(bagLayer, layer);
            layer->refreshGridView();
        }
    }
    if (bagLayer != nullptr) {
        bagLayer->reloadGridView();
    }
}

void HeroRebornPanel::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().goBack();
}

RebornTipPanel* HeroRebornPanel::showRebornTip(uint64_t cardId) {
    RebornTipPanel* tip = ZovGuiManager::getPanel<RebornTipPanel>();
    if (tip == nullptr) {
        tip = dynamic_cast<RebornTipPanel*>(
            ZovGuiManager::registry()->createPanel(RebornTipPanel::msClassTypeName));
        if (tip == nullptr) {
            return nullptr;
        }
        const engine::Size outer = getContentSize();
        const engine::Size inner = tip->getContentSize();
        // Splits the spare room evenly: a panel 960 wide and a tip 400 wide give x = 280. A tip
        // that is already open skips this and keeps its place.
        tip->setPosition((outer.width - inner.width) * 0.5f, (outer.height - inner.height) * 0.5f);
        addChild(tip);
    }
    tip->setCardId(cardId);
    tip->updateBaseInfo();
    return tip;
}
