/*
 * Fills the buy popup of one buff and turns a press on its buy buttons into a payment. The owner
 * sets the index first and then calls updateBaseInfo, since the row is worked out from the index
 * at each use. Paying with the resource sends the request from here, while paying with diamonds
 * only opens a prompt that is handed the row and the price. Either way the popup then closes
 * itself.
 */
#include "CastleWarTownShopBuy.h"

#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarPayTips.h"
#include "CastleWarShopDrawing.h"
#include "CastleWarTownShop.h"
#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

using castlewar::asInt;
using castlewar::closeSelf;
using castlewar::playerDiamonds;
using castlewar::showFrameOf;
using castlewar::textf;
using ui::setText;

CastleWarTownShopBuy::CastleWarTownShopBuy()
    : _members{"CastleWarTownShopBuy.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("itemDesc", _itemDesc),
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("ownNum", _ownNum),
                   ZOV_MEMBER("moneyIcon1", _moneyIcon1),
                   ZOV_MEMBER("moneyIcon2", _moneyIcon2),
                   ZOV_MEMBER("moneyIcon3", _moneyIcon3),
                   ZOV_MEMBER("moneyIcon4", _moneyIcon4),
                   ZOV_MEMBER("price1", _price1),
                   ZOV_MEMBER("price2", _price2),
                   ZOV_MEMBER("price3", _price3),
                   ZOV_MEMBER("price4", _price4),
               }} {}

bool CastleWarTownShopBuy::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarTownShopBuy::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "clickBuy") {
        return engine::controlHandler(this, &CastleWarTownShopBuy::clickBuy);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CastleWarTownShopBuy::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarTownShopBuy::updateBaseInfo() {
    // The index counts buffs from 0 and the table rows from 1, so index 0 reads row 1; pressBuy
    // makes the same shift.
    const unsigned row = static_cast<unsigned>(_index + 1);
    const pb::Castle_War_buff_buff& buff = tbx::Castle_War_buff(row);
    const CastleWarData* war = getCastleWarData();
    showFrameOf(_icon, buff.buffshopart());
    setText(_itemName, buff.buffname());
    // Icons 1 and 3 both show the buff's own currency, as price 1 is its cost and price 3 the
    // player's stock of it. Prices 2 and 4 are the same pair in diamonds.
    showFrameOf(_moneyIcon1, buff.buyitem());
    showFrameOf(_moneyIcon3, buff.buyitem());
    setText(_price1, textf("%d", asInt(buff.buynum())));
    setText(_price2, textf("%d", castlewar::buffDiamondPrice(row)));
    setText(_price3, textf("%d", asInt(war->getUserInfo().resource_num())));
    setText(_price4, textf("%d", playerDiamonds()));
    setText(_ownNum,
            textf("（已拥有的数量：%d）", war->getBuffNumByBaseId(static_cast<int>(buff.id()), false)));
    setText(_itemDesc,
            castlewar::buffEffectText(buff.buffdesc(), buff.buffvalue(), war->getCityInfo().ratio()));
}

void CastleWarTownShopBuy::clickBuy(engine::Ref* sender, unsigned /*event*/) {
    // A sender that is no Node gives tag 0, which matches neither payment, so the press just
    // closes the popup.
    const auto* button = dynamic_cast<engine::Node*>(sender);
    pressBuy(button != nullptr ? button->getTag() : 0);
}

void CastleWarTownShopBuy::pressBuy(int tag) {
    const unsigned row = static_cast<unsigned>(_index + 1);
    if (tag == kResourceTag) {
        battle::BuyBuff request;
        request.set_id(row);
        // The pay type sent is not the button's tag: the resource button has tag 1 but sends 2.
        request.set_buy_type(kPayResource);
        CmdHandler::instance()->send_protomsg(request);
        GuiManager::instance()->addLoadingPanel(false);
    } else if (tag == kDiamondTag) {
        const int price = castlewar::buffDiamondPrice(row);
        // The prompt goes into this popup's parent, because as a child of this popup it would
        // leave the stage with it in closeSelf below. If no prompt can be built, nothing is bought
        // and the popup still closes.
        if (auto* prompt = dynamic_cast<CastleWarPayTips*>(
                castlewar::openChildPopup(CastleWarPayTips::msClassTypeName, getParent()))) {
            prompt->setItemId(static_cast<int>(row));
            prompt->setPrice(price);
            prompt->updateBaseInfo();
        }
    }
    closeSelf(this);
}

void CastleWarTownShopBuy::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    closeSelf(this);
}
