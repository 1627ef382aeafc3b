/*
 * Runs two popups, the season's purchase prompt and the rule screen, which both hold the touch
 * lock from onEnter to onExit. The prompt is filled for one kind, but its accept button acts on
 * the sender's tag and reads costs and diamonds again at the press. Requests go out through
 * CmdHandler, and no local count is changed here. Both popups keep themselves alive through their
 * own removal, since it starts inside a button callback.
 */
#include "UnitFightHintLayer.h"

#include "CmdHandler.h"
#include "CrossServerBattle.pb.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "UnitFightData.h"
#include "UnitFightRuleLayer.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

namespace {

// Without a character the balance counts as 0, so any cost above 0 leads to the
// not-enough-diamonds popup instead of a request.
uint32_t diamonds() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
}

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// The not-enough-diamonds popup over everything on the top UI layer.
void showGemsHint() {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    Panel* hint = GuiManager::instance()->getServices()->createGemsHint();
    if (hint != nullptr && top != nullptr) {
        top->addChild(hint, UnitFightHintLayer::kGemsHintZOrder);
    }
}

// The VIP tip, centred on half of the popup's size, unless already shown.
void showVipTip(const engine::Size& popupSize) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    Panel* tip = GuiManager::instance()->createPanel("MakeMoneyTreeTips");
    // A tip that already has a parent is on show, and adding it to a second one would break the
    // node tree's rule of a single parent.
    if (tip == nullptr || top == nullptr || tip->getParent() != nullptr) {
        return;
    }
    tip->ignoreAnchorPointForPosition(false);
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The position is half of the given size, in the top layer's coordinates: a popup of 400 by
    // 300 puts the tip's middle at 200, 150.
    tip->setPosition(engine::Vec2(popupSize.width / 2.0f, popupSize.height / 2.0f));
    top->addChild(tip);
}

}  // namespace

UnitFightHintLayer* UnitFightHintLayer::showUnitFightHintLayer(int kind) {
    auto* popup = ZovGuiManager::registry()->showCentredOnTopLayer<UnitFightHintLayer>();
    if (popup != nullptr) {
        popup->updateLayer(kind);
    }
    return popup;
}

// The order of the blocks is fixed by the kinds: kind k uses _blocks[k - 1], so "buyFightLayer"
// must stay first, "refreshLayer" second and "payRefreshLayer" third.
UnitFightHintLayer::UnitFightHintLayer()
    : _members{"unitfighthintlayer",
               {ZOV_MEMBER("buyFightLayer", _blocks[0]), ZOV_MEMBER("refreshLayer", _blocks[1]),
                ZOV_MEMBER("payRefreshLayer", _blocks[2]), ZOV_MEMBER("freeRefreshNum", _freeRefreshNum),
                ZOV_MEMBER("refreshCast", _refreshCast), ZOV_MEMBER("totalMoney", _totalMoney),
                ZOV_MEMBER("fightCastNum", _fightCastNum), ZOV_MEMBER("fightTotalMoney", _fightTotalMoney),
                ZOV_MEMBER("canBuyNum", _canBuyNum)}} {}

bool UnitFightHintLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UnitFightHintLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    // The comparison is exact, and the capital B in "buttonCallBack" is part of the name the
    // layout must use.
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &UnitFightHintLayer::buttonCallBack);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &UnitFightHintLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightHintLayer::onEnter() {
    CCBIPanel::onEnter();
    // onExit gives this lock back, so the two calls must stay paired however the popup leaves the
    // stage.
    alleventlock();
}

void UnitFightHintLayer::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void UnitFightHintLayer::updateLayer(int kind) {
    _kind = kind;
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    switch (kind) {
        case kBuyFights:
            ui::setText(_canBuyNum, std::to_string(season.getCanBuyFightNum()));
            ui::setText(_fightCastNum, std::to_string(season.buy_battle_cost));
            ui::setText(_fightTotalMoney, std::to_string(diamonds()));
            break;
        case kFreeRefresh:
            ui::setText(_freeRefreshNum, std::to_string(season.refresh_num));
            break;
        case kPaidRefresh:
            ui::setText(_refreshCast, std::to_string(season.buy_refresh_cost));
            ui::setText(_totalMoney, std::to_string(diamonds()));
            break;
        // An unknown kind fills no text, and the loop below then hides all three blocks.
        default:
            break;
    }
    for (size_t i = 0; i < _blocks.size(); ++i) {
        // Index 1 stands for kind 2, so kFreeRefresh shows _blocks[1] and hides the other two.
        // Hiding matters because an open popup can be filled again in another kind.
        ui::setShown(_blocks[i], static_cast<int>(i) + 1 == kind);
    }
}

void UnitFightHintLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    // The tags are numbered differently from the kinds: tag 1 is the free refresh, while kind 1 is
    // buying fights, whose button has tag 3. The two sets of constants can't be swapped.
    switch (tagOf(sender)) {
        case kFreeRefreshTag: {
            csvrBattle::RefreshEnemy request;
            request.set_type(kFreeRefreshType);
            CmdHandler::instance()->send_protomsg(request);
            break;
        }
        case kPaidRefreshTag:
            // A balance equal to the cost is enough: with a cost of 50, 50 diamonds send the
            // request and 49 bring up the popup.
            if (diamonds() < season.buy_refresh_cost) {
                showGemsHint();
            } else {
                csvrBattle::RefreshEnemy request;
                request.set_type(kPaidRefreshType);
                CmdHandler::instance()->send_protomsg(request);
            }
            break;
        case kBuyFightsTag:
            // The purchase limit is tested before the diamonds, so a player with no purchases left
            // gets the VIP tip whatever the balance.
            if (season.getCanBuyFightNum() == 0) {
                showVipTip(getContentSize());
            } else if (diamonds() < season.buy_battle_cost) {
                showGemsHint();
            } else {
                CmdHandler::instance()->send_protomsg(csvrBattle::BuyBattleTime());
            }
            break;
        default:
            break;
    }
    // Reached from every case, an unknown tag included. The hints opened above are children of the
    // top layer, not of this popup, so they stay when it goes.
    close();
}

void UnitFightHintLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    close();
}

void UnitFightHintLayer::close() {
    if (getParent() != nullptr) {
        // Kept alive while its button still reports.
        retain();
        // Hands back the reference just taken once the pool drains, which keeps the count
        // balanced.
        autorelease();
        removeFromParent();
    }
}

// --- UnitFightRuleLayer -----------------------------------------------------

UnitFightRuleLayer* UnitFightRuleLayer::showUnitFightRuleLayer() {
    // Unlike the purchase popup, this one needs no fill step after it is shown.
    return ZovGuiManager::registry()->showCentredOnTopLayer<UnitFightRuleLayer>();
}

engine::ControlHandler UnitFightRuleLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &UnitFightRuleLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightRuleLayer::onEnter() {
    CCBIPanel::onEnter();
    // Taken separately from the purchase popup's lock, and given back in this panel's own onExit.
    alleventlock();
}

void UnitFightRuleLayer::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void UnitFightRuleLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A second press after removal finds no parent and does nothing. Otherwise the retain and
    // autorelease pair carries the panel through the rest of its callback.
    if (getParent() != nullptr) {
        retain();
        autorelease();
        removeFromParent();
    }
}
