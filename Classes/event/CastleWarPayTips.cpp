/*
 * Asks the player to confirm a purchase with diamonds and sends it to the server. The item and
 * price are set first, then updateBaseInfo writes the price; confirming compares it with the
 * player's diamonds and either sends the request or puts up a hint. Both buttons end by closing
 * the prompt.
 */
#include "CastleWarPayTips.h"

#include "CastleWarPanelText.h"
#include "CastleWarShopDrawing.h"
#include "CastleWarTownShopBuy.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "battle.pb.h"
#include "engine/ui/UiHandlers.h"

using castlewar::closeSelf;
using castlewar::playerDiamonds;
using castlewar::textf;
using ui::setText;

CastleWarPayTips::CastleWarPayTips() : _members{"CastleWarPayTips.cpp", {ZOV_MEMBER("costNum", _costNum)}} {}

bool CastleWarPayTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarPayTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &CastleWarPayTips::clickSure);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CastleWarPayTips::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarPayTips::updateBaseInfo() {
    // The setters only store their values, so this must be called after setPrice for the new price
    // to show.
    setText(_costNum, textf("%d", _price));
}

void CastleWarPayTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Exactly the price is enough: with a price of 50, 50 diamonds send the request and 49 bring
    // up the hint.
    if (playerDiamonds() < _price) {
        engine::Node* parent = getParent();
        // The shop's not-enough-diamonds popup, made by its name: the shop
        // panels sit above the event panels and link them, not the reverse.
        if (Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash"); hint != nullptr && parent) {
            hint->ignoreAnchorPointForPosition(false);
            hint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size size = parent->getContentSize();
            hint->setPosition(size.width * 0.5f, size.height * 0.5f);
            // The hint goes to the prompt's parent, because a child of the prompt would leave the
            // stage with it in closeSelf below.
            parent->addChild(hint, kHintZOrder);
        }
    } else {
        battle::BuyBuff request;
        // Only the item and the way of paying are sent; the price serves the local check alone.
        request.set_id(static_cast<uint32_t>(_itemId));
        request.set_buy_type(kPayDiamonds);
        CmdHandler::instance()->send_protomsg(request);
        GuiManager::instance()->addLoadingPanel(false);
    }
    closeSelf(this);
}

void CastleWarPayTips::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    closeSelf(this);
}
