/*
 * Draws the castle-war shop, a grid of vehicles followed by buffs, and holds the price, effect and
 * popup helpers of `castlewar`. `updateBaseInfo` fills the labels and reloads the grid, which
 * calls back for its lines and cells. One index links grid, cells and popups: with V vehicles, 0
 * to V - 1 are vehicles and V onwards are buffs. The cell's drawing and `touchIndex` both make
 * this split, so they must change together. A touch opens the popup for its kind of goods as a
 * child of the shop.
 */
#include "CastleWarTownShop.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "CastleWarCarCreatedTips.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarPayTips.h"
#include "CastleWarPopups.h"
#include "CastleWarShopDrawing.h"
#include "CastleWarTownShopBuy.h"
#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "battle.pb.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

using castlewar::asInt;
using castlewar::showFrameOf;
using castlewar::textf;
using ui::setText;

namespace {

// The item id and count of a `createReward` text "id,count"; false with fewer
// than two parts.
bool rewardOf(const std::string& text, long* item, long* count) {
    const std::vector<std::string> parts = tbx::listItems(text, ",");
    // On false neither output is written, so the caller's starting values stand. Parts after the
    // second are ignored.
    if (parts.size() < 2) {
        return false;
    }
    *item = tbx::itemInt(parts[0]);
    *count = tbx::itemInt(parts[1]);
    return true;
}

}  // namespace

namespace castlewar {

// The price grows with each purchase: a base of 10, a growth of 5 and 3 already bought give 25.
// The sum is formed in 64 bits and held within int only at the end.
int buffDiamondPrice(unsigned int buffRow) {
    const pb::Castle_War_buff_buff& buff = tbx::Castle_War_buff(buffRow);
    const int64_t bought = getCastleWarData()->getBuffNumByBaseId(static_cast<int>(buff.id()), true);
    return asInt(static_cast<int64_t>(buff.buydiamondbase()) +
                 static_cast<int64_t>(buff.buydiamondgrow()) * bought);
}

std::string buffEffectText(const std::string& desc, uint32_t value, float ratio) {
    // Multiplied in float on purpose of the result: 10 times 0.7f rounds to 7 here, while the same
    // product in double stays just below 7 and would be cut to 6.
    const float product = static_cast<float>(value) * ratio;
    const double effect = std::trunc(static_cast<double>(product));
    int shown = 0;
    // Converting a double outside the int range is undefined, so both ends are tested before the
    // cast. NaN fails both comparisons and leaves 0.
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
    // Without a parent the popup is returned as created, neither placed nor ordered. The result
    // may be null, so callers test it.
    if (popup == nullptr || parent == nullptr) {
        return popup;
    }
    // A popup that is already a child of `parent` keeps its position and only has its order set
    // again. Otherwise it is moved over and centred: in a parent of 600 by 800 it lands at 300,
    // 400.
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
    // The grid holds plain pointers to the shop and may outlive it through another reference, so
    // they are cleared before the release.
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
    // Table rows count from 1 and the label arrays from 0, hence k - 1 below. A row without a
    // usable reward leaves its icon and price as they were.
    for (unsigned k = 1; k <= 3; ++k) {
        long item = 0;
        long count = 0;
        if (!rewardOf(tbx::Castle_War_car(k).createreward(), &item, &count)) {
            continue;
        }
        // An id outside the unsigned range becomes 0; a plain cast would turn -1 into a huge row
        // number.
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
        // `create` takes the shop as data source only; touches need the delegate set as well.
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
    // A sum below zero is held at 0, since the cast would make it an enormous count.
    return goods > 0 ? static_cast<unsigned>(goods) : 0u;
}

void CastleWarTownShop::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    const int goods = static_cast<int>(numberOfCellsInGird(nullptr));
    // (V + B - 1) / 3 + 1 lines: one line also for an empty shop.
    inColumn = static_cast<unsigned>((goods - 1) / kColumns + 1);
    inRow = kColumns;
}

void CastleWarTownShop::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    // A cell used before still has its goods panel under the tag, so the panel is built once and
    // then only given a new index.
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
    // The index is read from the goods panel, as set when the cell was last filled; a cell whose
    // panel could not be built ignores the touch.
    if (const auto* goods = dynamic_cast<CastleWarTownShopCell*>(cell->getChildByTag(kCellTag))) {
        touchIndex(goods->getIndex());
    }
}

void CastleWarTownShop::touchIndex(int index) {
    const int vehicles = getCastleWarData()->getTableVehicleNum();
    if (index < vehicles) {
        // A touch is dropped while a popup of the same kind is open, so it keeps the goods it was
        // opened for.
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
        // The buy popup counts buffs from 0: with 3 vehicles, index 5 becomes buff 2.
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
        // Table rows start at 1, so index 0 is row 1.
        const pb::Castle_War_car_car& car = tbx::Castle_War_car(static_cast<unsigned>(_index + 1));
        showFrameOf(_icon, car.shopart());
        setText(_itemName, car.carname());
        showFrameOf(_moneyIcon, car.createneeditemid());
        setText(_price, textf("%d", asInt(car.createneednum())));
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(car.carcolour());
        ui::setQualityColours(_itemName, quality.txtcolour(), quality.miaobiancolour());
        return;
    }
    // With 3 vehicles, index 4 is the second buff: 4 - 3 + 1 = row 2.
    const pb::Castle_War_buff_buff& buff = tbx::Castle_War_buff(static_cast<unsigned>(_index - vehicles + 1));
    showFrameOf(_icon, buff.buffshopart());
    setText(_itemName, buff.buffname());
    showFrameOf(_moneyIcon, buff.buyitem());
    setText(_price, textf("%d", asInt(buff.buynum())));
    // Buffs get fixed colours. Without this line a cell that showed a vehicle before would keep
    // the colours of that vehicle's quality.
    ui::setQualityColours(_itemName, "254:255:255", "0:0:0");
}
