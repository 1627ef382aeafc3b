/*
 * Handles the top-up button of the gem-shortage popup. A press passes two gates, the payment mode
 * and the recharge unlock; failing either one leaves the popup open, with a notice or a lock tip
 * where one applies. Past both, it closes battle tips and the castle war state, opens the recharge
 * panel and hands it the name of the panel to return to. The popup removes itself last.
 */
#include "gachaHintCash.h"

#include "CastleWarData.h"
#include "FeatureScreens.h"
#include "GachaDrawing.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "Recharge.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "UnLockFunType.h"
#include "ZovGuiManager.h"
#include "gamedata.h"

namespace {

constexpr int kChargeCloseZ = 101;

}  // namespace

void gachaHintCash::pressed(int tag) {
    if (tag != kTopUpTag) {
        return;
    }
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (!mainscreen::mainServices().isPaymodelOk()) {
        // A notice that is already open is left alone, so repeated presses do not stack copies.
        if (top != nullptr && ZovGuiManager::getPanel<ChargeClose>() == nullptr) {
            if (auto* notice = ZovGuiManager::createPanelOnly<ChargeClose>()) {
                const engine::Size outer = top->getContentSize();
                const engine::Size inner = notice->getContentSize();
                notice->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
                top->addChild(notice, kChargeCloseZ);
            }
        }
        return;
    }
    if (!gacha::unlocked(UNLOCK_RECHARGE)) {
        SceneMainCharacter* player = getMainCharacter();
        const uint32_t level = player != nullptr ? player->getUnlockLevel(UNLOCK_RECHARGE) : 0;
        const uint32_t stage = player != nullptr ? player->getUnlockPass(UNLOCK_RECHARGE) : 0;
        // With neither a level nor a stage requirement known, there is nothing to tell the player
        // and the press ends silently.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return;
    }
    // Through the main screen's feature screens: the stage entry's and the
    // castle war's libraries link this one.
    mainscreen::featureScreens().closeEnterBattleTips();
    if (mainscreen::featureScreens().castleWarMapOpen()) {
        CastleWarData::instance()->setInCastleWar(false);
    }
    bool switchedScene = false;
    if (ui::mainFrame().present()) {
        ui::mainFrame().switchTo(Recharge::msClassTypeName, false);
    } else {
        // The target panel's name has to be stored before the scene switch, since no main frame is
        // there to take it directly.
        gamedata::instance()->setPassPanelName(Recharge::msClassTypeName);
        GuiManager::instance()->switchToScene("GameMainUi");
        switchedScene = true;
    }
    if (Recharge* recharge = ZovGuiManager::getPanel<Recharge>()) {
        recharge->setFromPanel(_fromPanel);
        // Enter type 1 marks arrival through a scene switch, -1 a switch inside the main frame.
        recharge->setEnterType(switchedScene ? 1 : -1);
    }
    _fromPanel.clear();
    // Removal may release the popup, so _fromPanel is handed over and cleared before it.
    removeFromParent();
}
