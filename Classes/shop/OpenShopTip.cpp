/*
 * Names the merchant from the session data's open type and, on the go button, switches the main
 * frame to the shop panel and sets it up for that merchant. The open type is read afresh in both
 * updateBaseInfo and clickGo, so the name and the tab agree only while it stays unchanged. Both
 * buttons end in clickClose, which clears the entrance flag and removes the tip.
 */
#include "OpenShopTip.h"

#include "MainFrame.h"
#include "NewPvpShopPanel.h"
#include "PvpShopManager.h"
#include "ShopDrawing.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"

namespace {

// Where the tip's shop returns to: one step back.
constexpr int kBackFromTip = 3;

}  // namespace

OpenShopTip::OpenShopTip() : _members{"OpenShopTip.cpp", {ZOV_MEMBER("name", _name)}} {}

bool OpenShopTip::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler OpenShopTip::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    using Button = void (OpenShopTip::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickGo") {
        return engine::controlHandler(this, static_cast<Button>(&OpenShopTip::clickGo));
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, static_cast<Button>(&OpenShopTip::clickClose));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// An open type other than the two merchants blanks the label, so no earlier name stays on it.
void OpenShopTip::updateBaseInfo() {
    switch (gamedata::instance()->getopenType()) {
        case PvpShopManager::kWealthyMerchant:
            shop::setText(_name, "豪商商人");
            break;
        case PvpShopManager::kBlackMarket:
            shop::setText(_name, "黑市商人");
            break;
        default:
            shop::setText(_name, "");
            break;
    }
}

// The switch comes first because getPanel looks up the panel it is to bring up; on null the tip
// just closes. The entry kind is set before click, since the shop's tabs and balance depend on it.
// Open type 2 selects tab 1 and 3 selects tab 2; for others no tab is clicked.
void OpenShopTip::clickGo() {
    ui::mainFrame().switchTo(NewPvpShopPanel::msClassTypeName, false);
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->setEnterType(NewPvpShopPanel::kMerchantEntry);
        switch (gamedata::instance()->getopenType()) {
            case PvpShopManager::kWealthyMerchant:
                shop->click(1);
                break;
            case PvpShopManager::kBlackMarket:
                shop->click(2);
                break;
            default:
                break;
        }
        shop->setEnterPanelType(kBackFromTip);
        shop->startSchedule();
    }
    clickClose();
}

void OpenShopTip::clickClose() {
    gamedata::instance()->setOpenShopEntrance(false);
    removeFromParent();
}
