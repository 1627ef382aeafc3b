/*
 * Answers the buttons of the stamina popup by closing it first and then, for the buy button,
 * opening what follows. The purchase panel goes onto the panel stack, while the limit tip is
 * placed directly on the top layer. Both depend on the main character and its record.
 */
#include "StrengthTips.h"

#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"

namespace {

constexpr const char* kBuyStrength = "BuyStrength";
constexpr const char* kPurchaseLimitTip = "MakeMoneyTreeTips";

}  // namespace

void StrengthTips::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    // The pop may let the registry drop this panel: keep it for the call.
    retain();
    // From here every path must reach the release at the end; an early return would leak the
    // panel. The sender's tag is read after the pop, so the panel must still hold its button.
    GuiManager* gui = GuiManager::instance();
    gui->popPanel();
    SceneMainCharacter* player = getMainCharacter();
    if (node->getTag() == kBuyTag && player != nullptr && !player->checkZeroInfo()) {
        const Cmd::CharacterMainData* record = player->GetMainData();
        if (record != nullptr && record->buyStrengthTimes > 0) {
            if (Panel* buy = gui->createPanel(kBuyStrength, true)) {
                buy->center();
                gui->pushPanel(buy, true, nullptr);
            }
        } else if (Panel* limit = gui->getOrCreatePanel(kPurchaseLimitTip)) {
            limit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            limit->setPosition(window.width * 0.5f, window.height * 0.5f);
            TopUILayerBase* top = gui->getTopUILayer();
            // The tip may be the existing one, already on screen; it is then centred again but not
            // added a second time.
            if (top != nullptr && limit->getParent() == nullptr) {
                top->addChild(limit, kLimitTipZ);
            }
        }
    }
    release();
}

engine::ControlHandler StrengthTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &StrengthTips::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
