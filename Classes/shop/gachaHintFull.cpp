/*
 * Routes the two buttons of the full-bag popup: one swaps the popup for the bag purchase dialog,
 * the other leaves for the hero selling panel. Both run the clear-activity script event first,
 * even when a later check stops the press.
 */
#include "gachaHintFull.h"

#include "FeatureScreens.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "ZovGuiManager.h"

namespace {

constexpr int kClearActivityEvent = 66;  // the scripts' "clear activity"
constexpr float kBagDialogX = 320.0f;
constexpr int kBagDialogZ = 50;

}  // namespace

void gachaHintFull::pressed(int tag) {
    if (tag == kExpandTag) {
        LuaHandleMsg::executeLuaScript(kClearActivityEvent);
        Panel* dialog = ZovGuiManager::createPanelOnly("PurchaseBag");
        // The parent is fetched while the popup is still attached; after removeFromParent it would
        // be null.
        engine::Node* parent = getParent();
        if (dialog == nullptr || parent == nullptr) {
            return;
        }
        dialog->ignoreAnchorPointForPosition(false);
        // With a centred anchor, the position below is the dialog's middle: a parent 960 high puts
        // it at y = 480.
        dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dialog->setPosition(kBagDialogX, parent->getContentSize().height / 2);
        parent->addChild(dialog, kBagDialogZ);
        removeFromParent();
    } else if (tag == kSellTag) {
        LuaHandleMsg::executeLuaScript(kClearActivityEvent);
        mainscreen::featureScreens().closeEnterBattleTips();
        if (getParent() == nullptr) {
            return;
        }
        removeFromParent();
        ui::mainFrame().switchTo("HeroSellPanel", false);
    }
}
