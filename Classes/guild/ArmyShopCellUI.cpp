/*
 * Draws one goods row by following three tables: the shop row names an item, and the item's level
 * picks the quality row that colours the name. setCellIndex() chooses the shop row, and
 * setUIData() does all the drawing, whether it is reached from there, from onEnter() or from
 * refreshView(). The same cell may be handed another row later, so each draw sets both the locked
 * and the unlocked look.
 */
#include "ArmyShopCellUI.h"

#include "GuildUi.h"
#include "Guild_shop.pb.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace {

constexpr uint32_t kMedalItem = 8;
constexpr float kOutlineWidth = 2.0f;

}  // namespace

ArmyShopCellUI::ArmyShopCellUI()
    : _members{
          "armyshopcellui",
          {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("itemName", _itemName), ZOV_MEMBER("moneyNum", _moneyNum),
           ZOV_MEMBER("lockTip", _lockTip), ZOV_MEMBER("moneyIcon", _moneyIcon)}} {}

ArmyShopCellUI::~ArmyShopCellUI() {
    ui::releaseRetained(_head);
}

bool ArmyShopCellUI::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ArmyShopCellUI::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ArmyShopCellUI::refreshView() {
    setUIData();
}

void ArmyShopCellUI::setCellIndex(int index) {
    _cellIndex = index;
    // Off screen only the number is kept, since onEnter() draws it later.
    if (isRunning()) {
        setUIData();
    }
}

void ArmyShopCellUI::setUIData() {
    const pb::Guild_shop_shop& goods = tbx::Guild_shop().get(static_cast<unsigned>(_cellIndex));
    const pb::itemlistdata_data& item = tbx::itemlistdata().get(goods.itemid());
    // The head is built once, and only when the icon has a parent to hold it; later draws just
    // load another item into it.
    if (_head == nullptr && _icon != nullptr && _icon->getParent() != nullptr) {
        ui::setRetained(_head, ZovGuiManager::createPanelOnly<HeroHeader>());
        if (_head != nullptr) {
            const engine::Size size = _icon->getContentSize();
            // Centres the head on the icon: an icon at (10, 20) sized 80 by 80 puts it at (50,
            // 60).
            _head->setPosition(_icon->getPosition() + engine::Vec2(size.width * 0.5f, size.height * 0.5f));
            _head->setNumsVisible(false);
            _icon->getParent()->addChild(_head);
            _head->setButtonEnable(false);
        }
    }
    if (_head != nullptr) {
        _head->loadDaoJuWithId(goods.itemid(), static_cast<int>(goods.num()), true);
        _head->setNumsVisible(goods.num() > 1);
    }
    const pb::itemlistquality_quality& quality = tbx::itemlistquality().get(item.level());
    ui::setQualityColours(_itemName, quality.txtcolour(), quality.miaobiancolour(), kOutlineWidth);
    guild::setText(_itemName, goods.name());
    guild::setText(_moneyNum, std::to_string(goods.price()));
    ui::showFrame(_moneyIcon, tbx::itemlistdata().get(kMedalItem).itempicspec());
    // Reaching the level is enough: goods unlocking at 5 are open at guild level 5 and locked at
    // 4.
    const bool locked = getLegionData()->getArmyInfo().union_level() < goods.unlocklevel();
    guild::setShown(_moneyNum, !locked);
    guild::setShown(_moneyIcon, !locked);
    guild::setShown(_lockTip, locked);
    if (locked) {
        guild::setText(_lockTip, "(军团" + std::to_string(goods.unlocklevel()) + "级解锁)");
    }
}
