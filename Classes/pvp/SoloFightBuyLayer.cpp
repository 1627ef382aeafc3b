/*
 * Shows how many fight purchases remain and what the next one costs, and sends the purchase. Both
 * labels are computed from SoloPassData and the shared helpers in solo, on entering and again when
 * showSoloFightBuyLayer returns the popup. It listens to no signals, so the numbers stay as they
 * were when last filled. Either outcome of buying closes it.
 */
#include "SoloFightBuyLayer.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/labels/LabelTTF.h"

SoloFightBuyLayer::SoloFightBuyLayer()
    : _members{"SoloFightBuyLayer.cpp",
               {ZOV_MEMBER("timeLabel", _timeLabel), ZOV_MEMBER("goldLabel", _goldLabel)}} {}

bool SoloFightBuyLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloFightBuyLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &SoloFightBuyLayer::moreFightNumBuy);
    }
    if (target == this && selectorName == "clickCloseBtn") {
        return engine::controlHandler(this, &SoloFightBuyLayer::clickCancle);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SoloFightBuyLayer::onEnter() {
    solo::lockTopLayer(true);
    CCBIPanel::onEnter();
    refreshView();
}

void SoloFightBuyLayer::onExit() {
    solo::lockTopLayer(false);
    CCBIPanel::onExit();
}

SoloFightBuyLayer* SoloFightBuyLayer::showSoloFightBuyLayer() {
    auto* popup = ZovGuiManager::registry()->showCentredOnTopLayer<SoloFightBuyLayer>();
    if (popup != nullptr) {
        popup->refreshView();
    }
    return popup;
}

void SoloFightBuyLayer::refreshView() {
    const int32_t bought = static_cast<int32_t>(getSoloPassData()->getBuyNum());
    // Purchases left, for example "3" when 5 are allowed and 2 are bought.
    solo::setText(_timeLabel, std::to_string(solo::purchasesAllowed() - bought));
    solo::setText(_goldLabel, std::to_string(solo::nextPurchasePrice()));
}

void SoloFightBuyLayer::moreFightNumBuy(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Worked out afresh at the tap, not taken from the label, so it follows the current purchase
    // count. Gold equal to the price is enough.
    const uint32_t price = solo::nextPurchasePrice();
    GuiManager* gui = GuiManager::instance();
    if (SceneMainCharacter::instance()->getUserGold() < price) {
        Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash");
        TopUILayerBase* top = gui->getTopUILayer();
        if (hint != nullptr && top != nullptr) {
            top->addChild(hint);
        }
        // The popup closes even when the hint could not be put up.
        removeFromParent();
        return;
    }
    CmdHandler::instance()->send_protomsg(copy::QianLiBuy());
    // The popup may be destroyed here; gui is a local fetched earlier, so the overlay can still be
    // added afterwards. The purchase count is not raised here.
    removeFromParent();
    gui->addLoadingPanel(false);
}

void SoloFightBuyLayer::clickCancle(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
