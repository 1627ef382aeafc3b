#include "CastleWarTownShop.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "CastleWarCarCreatedTips.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarPopups.h"
#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

using castlewar::textf;
using ui::setShown;
using ui::setText;

namespace {

int asInt(int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

void showFrameOf(engine::Sprite* sprite, const std::string& name) {
    if (sprite != nullptr) {
        ui::showFrame(sprite, name);
    }
}

// The item id and count of a `createReward` text "id,count"; false with fewer
// than two parts.
bool rewardOf(const std::string& text, long* item, long* count) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    const size_t second = text.find(',', comma + 1);
    *item = std::strtol(text.substr(0, comma).c_str(), nullptr, 10);
    *count = std::strtol(
        text.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1).c_str(),
        nullptr, 10);
    return true;
}

int playerDiamonds() {
    return SceneMainCharacter::exists() ? asInt(SceneMainCharacter::instance()->getUserGold()) : 0;
}

// Takes itself off its parent; the caller may still be on its stack.
void closeSelf(engine::Node* popup) {
    popup->retain();
    popup->autorelease();
    if (popup->getParent() != nullptr) {
        popup->removeFromParent();
    }
}

}  // namespace

namespace castlewar {

int buffDiamondPrice(unsigned int buffRow) {
    const pb::Castle_War_buff_buff& buff = tbx::Castle_War_buff(buffRow);
    const int64_t bought = getCastleWarData()->getBuffNumByBaseId(static_cast<int>(buff.id()), true);
    return asInt(static_cast<int64_t>(buff.buydiamondbase()) +
                 static_cast<int64_t>(buff.buydiamondgrow()) * bought);
}

std::string buffEffectText(const std::string& desc, uint32_t value, float ratio) {
    const float product = static_cast<float>(value) * ratio;
    const double effect = std::trunc(static_cast<double>(product));
    int shown = 0;
    if (effect >= static_cast<double>(INT_MAX)) {
        shown = INT_MAX;
    } else if (effect <= static_cast<double>(INT_MIN)) {
        shown = INT_MIN;
    } else if (!std::isnan(effect)) {
        shown = static_cast<int>(effect);
    }
    return desc + textf("%d", shown);
}

Panel* openChildPopup(const char* className, engine::Node* parent) {
    Panel* popup = GuiManager::instance()->createPanel(className);
    if (popup == nullptr || parent == nullptr) {
        return popup;
    }
    if (popup->getParent() != parent) {
        popup->removeFromParent();
        popup->ignoreAnchorPointForPosition(false);
        popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = parent->getContentSize();
        popup->setPosition(size.width * 0.5f, size.height * 0.5f);
        parent->addChild(popup, CastleWarTownShop::kPopupZOrder);
    }
    popup->setZOrder(CastleWarTownShop::kPopupZOrder);
    return popup;
}

}  // namespace castlewar

// --- the shop --------------------------------------------------------------

CastleWarTownShop::CastleWarTownShop()
    : _members{"CastleWarTownShop.cpp",
               {
                   ZOV_MEMBER("moneyIcon1", _moneyIcon[0]),
                   ZOV_MEMBER("moneyIcon2", _moneyIcon[1]),
                   ZOV_MEMBER("moneyIcon3", _moneyIcon[2]),
                   ZOV_MEMBER("price1", _price[0]),
                   ZOV_MEMBER("price2", _price[1]),
                   ZOV_MEMBER("price3", _price[2]),
                   ZOV_MEMBER("woodNum", _woodNum),
                   ZOV_MEMBER("goodsNum", _goodsNum),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
               }} {}

CastleWarTownShop::~CastleWarTownShop() {
    if (_grid != nullptr) {
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    ui::releaseRetained(_grid);
}

bool CastleWarTownShop::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CastleWarTownShop::updateBaseInfo() {
    for (unsigned k = 1; k <= 3; ++k) {
        long item = 0;
        long count = 0;
        if (!rewardOf(tbx::Castle_War_car(k).createreward(), &item, &count)) {
            continue;
        }
        const unsigned itemId =
            item > 0 && item <= static_cast<long>(UINT_MAX) ? static_cast<unsigned>(item) : 0u;
        showFrameOf(_moneyIcon[k - 1], tbx::itemlistdata(itemId).itempicspec());
        setText(_price[k - 1], textf("%d", asInt(count)));
    }
    const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
    setText(_woodNum, textf("%d", asInt(user.wood_num())));
    setText(_goodsNum, textf("%d", asInt(user.resource_num())));
    refreshGridView();
}

void CastleWarTownShop::refreshGridView() {
    if (_grid == nullptr) {
        if (_adjustLayer == nullptr) {
            return;
        }
        CCGridView* grid = CCGridView::create(this, _adjustLayer->getContentSize());
        if (grid == nullptr) {
            return;
        }
        grid->m_gridDelegate = this;
        grid->ignoreAnchorPointForPosition(false);
        grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        grid->setPosition(_adjustLayer->getPosition());
        addChild(grid, kGridZOrder);
        ui::setRetained(_grid, grid);
    }
    _grid->reloadData();
}

engine::Size CastleWarTownShop::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(182.0f, 264.0f);
}

unsigned CastleWarTownShop::numberOfCellsInGird(CCGridView* /*grid*/) {
    const CastleWarData* war = getCastleWarData();
    const int goods = war->getTableVehicleNum() + war->getTableBuffNum();
    return goods > 0 ? static_cast<unsigned>(goods) : 0u;
}

void CastleWarTownShop::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    const int goods = static_cast<int>(numberOfCellsInGird(nullptr));
    // (V + B - 1) / 3 + 1 lines: one line also for an empty shop.
    inColumn = static_cast<unsigned>((goods - 1) / kColumns + 1);
    inRow = kColumns;
}

void CastleWarTownShop::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    auto* goods = dynamic_cast<CastleWarTownShopCell*>(cell->getChildByTag(kCellTag));
    if (goods == nullptr) {
        goods = ZovGuiManager::createPanelOnly<CastleWarTownShopCell>();
        if (goods == nullptr) {
            return;
        }
        cell->addChild(goods, 0, kCellTag);
    }
    goods->setIndex(static_cast<int>(idx));
    goods->updateBaseInfo();
}

void CastleWarTownShop::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (const auto* goods = dynamic_cast<CastleWarTownShopCell*>(cell->getChildByTag(kCellTag))) {
        touchIndex(goods->getIndex());
    }
}

void CastleWarTownShop::touchIndex(int index) {
    const int vehicles = getCastleWarData()->getTableVehicleNum();
    if (index < vehicles) {
        if (castlewar::shownPanel<CastleWarTownShopCreate>() != nullptr) {
            return;
        }
        if (auto* create = dynamic_cast<CastleWarTownShopCreate*>(
                castlewar::openChildPopup(CastleWarTownShopCreate::msClassTypeName, this))) {
            create->setIndex(index);
            create->updateBaseInfo();
        }
        return;
    }
    if (castlewar::shownPanel<CastleWarTownShopBuy>() != nullptr) {
        return;
    }
    if (auto* buy = dynamic_cast<CastleWarTownShopBuy*>(
            castlewar::openChildPopup(CastleWarTownShopBuy::msClassTypeName, this))) {
        buy->setIndex(index - vehicles);
        buy->updateBaseInfo();
    }
}

// --- a goods cell ----------------------------------------------------------

CastleWarTownShopCell::CastleWarTownShopCell()
    : _members{"CastleWarTownShop.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("price", _price),
                   ZOV_MEMBER("moneyIcon", _moneyIcon),
               }} {}

bool CastleWarTownShopCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CastleWarTownShopCell::updateBaseInfo() {
    const int vehicles = getCastleWarData()->getTableVehicleNum();
    if (_index < 0) {
        return;
    }
    if (_index < vehicles) {
        const pb::Castle_War_car_car& car = tbx::Castle_War_car(static_cast<unsigned>(_index + 1));
        showFrameOf(_icon, car.shopart());
        setText(_itemName, car.carname());
        showFrameOf(_moneyIcon, car.createneeditemid());
        setText(_price, textf("%d", asInt(car.createneednum())));
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(car.carcolour());
        ui::setQualityColours(_itemName, quality.txtcolour(), quality.miaobiancolour());
        return;
    }
    const pb::Castle_War_buff_buff& buff = tbx::Castle_War_buff(static_cast<unsigned>(_index - vehicles + 1));
    showFrameOf(_icon, buff.buffshopart());
    setText(_itemName, buff.buffname());
    showFrameOf(_moneyIcon, buff.buyitem());
    setText(_price, textf("%d", asInt(buff.buynum())));
    ui::setQualityColours(_itemName, "254:255:255", "0:0:0");
}

// --- the buy popup ---------------------------------------------------------

CastleWarTownShopBuy::CastleWarTownShopBuy()
    : _members{"CastleWarTownShop.cpp",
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
    const unsigned row = static_cast<unsigned>(_index + 1);
    const pb::Castle_War_buff_buff& buff = tbx::Castle_War_buff(row);
    const CastleWarData* war = getCastleWarData();
    showFrameOf(_icon, buff.buffshopart());
    setText(_itemName, buff.buffname());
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
    const auto* button = dynamic_cast<engine::Node*>(sender);
    pressBuy(button != nullptr ? button->getTag() : 0);
}

void CastleWarTownShopBuy::pressBuy(int tag) {
    const unsigned row = static_cast<unsigned>(_index + 1);
    if (tag == kResourceTag) {
        battle::BuyBuff request;
        request.set_id(row);
        request.set_buy_type(kPayResource);
        CmdHandler::instance()->send_protomsg(request);
        GuiManager::instance()->addLoadingPanel(false);
    } else if (tag == kDiamondTag) {
        const int price = castlewar::buffDiamondPrice(row);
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

// --- the diamond prompt ----------------------------------------------------

CastleWarPayTips::CastleWarPayTips() : _members{"CastleWarTownShop.cpp", {ZOV_MEMBER("costNum", _costNum)}} {}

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
    setText(_costNum, textf("%d", _price));
}

void CastleWarPayTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (playerDiamonds() < _price) {
        engine::Node* parent = getParent();
        // The shop's not-enough-diamonds popup, made by its name: the shop
        // panels sit above the event panels and link them, not the reverse.
        if (Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash"); hint != nullptr && parent) {
            hint->ignoreAnchorPointForPosition(false);
            hint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size size = parent->getContentSize();
            hint->setPosition(size.width * 0.5f, size.height * 0.5f);
            parent->addChild(hint, kHintZOrder);
        }
    } else {
        battle::BuyBuff request;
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
