/*
 * Fills a purchase popup from table rows and turns its buttons into a buy request, a shortage
 * popup or a details panel. Two ids drive it: _shopId finds the shopmain row, which leads to the
 * item, price and currency, while _itemId is only passed on in the buy message. Both have to be
 * set before use: updatePanelBaseInfo draws from _shopId, and clickSure and buttonCallback look
 * the row up again instead of keeping it. Entering the scene takes the event lock through
 * refreshView, and onExit gives it back.
 */
#include "PvpItemBuy.h"

#include <map>

#include "GuiManager.h"
#include "MainFrame.h"
#include "Package.h"
#include "PvpShopManager.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "ShowFrame.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TreasureInfoPanel.h"
#include "UiServices.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "notifymanager.h"
#include "shopmain.pb.h"

using shop::setShown;
using shop::setText;

namespace {

// Type 9 shows attribute lines and type 15 its description like other items, but both offer the
// treasure details link.
constexpr uint32_t kTreasureType = 9;
constexpr uint32_t kArtifactType = 15;
// The look button is ordered above its labels, 100 against 99.
constexpr int kLookBtnZOrder = 100;
constexpr int kLookLabelZOrder = 99;
constexpr int kCardInfoZOrder = 105;

// The item's table id, taken from the goods row; it is not the instance id held in _itemId.
unsigned itemOf(const pb::shopmain_main& row) {
    return tbx::itemUnsigned(row.itemid());
}

}  // namespace

PvpItemBuy::PvpItemBuy()
    : _members{"PvpItemBuy.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),     ZOV_MEMBER("otherDesc", _otherDesc),
                   ZOV_MEMBER("price", _price),           ZOV_MEMBER("lookHero", _lookHero),
                   ZOV_MEMBER("lookTre", _lookTre),       ZOV_MEMBER("name1", _names[0]),
                   ZOV_MEMBER("name2", _names[1]),        ZOV_MEMBER("name3", _names[2]),
                   ZOV_MEMBER("name4", _names[3]),        ZOV_MEMBER("name5", _names[4]),
                   ZOV_MEMBER("name6", _names[5]),        ZOV_MEMBER("num1", _nums[0]),
                   ZOV_MEMBER("num2", _nums[1]),          ZOV_MEMBER("num3", _nums[2]),
                   ZOV_MEMBER("num4", _nums[3]),          ZOV_MEMBER("num5", _nums[4]),
                   ZOV_MEMBER("num6", _nums[5]),          ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
                   ZOV_MEMBER("otherLayer", _otherLayer), ZOV_MEMBER("equipLayer", _equipLayer),
                   ZOV_MEMBER("costItem", _costItem),     ZOV_MEMBER("lookBtn", _lookBtn),
               }} {}

// A name found in the member list is bound here and ends the search; others go on to the base
// panel, which may have members of its own.
bool PvpItemBuy::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpItemBuy::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    using Button = void (PvpItemBuy::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, static_cast<Button>(&PvpItemBuy::clickSure));
    }
    if (target == this && (selectorName == "clickCancel" || selectorName == "clickClose")) {
        return engine::controlHandler(this, static_cast<Button>(&PvpItemBuy::clickClose));
    }
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&PvpItemBuy::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpItemBuy::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Releases the lock that refreshView took on entering, before the base class leaves the scene.
void PvpItemBuy::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void PvpItemBuy::refreshView() {
    alleventlock();
    if (_lookBtn != nullptr) {
        _lookBtn->setZOrder(kLookBtnZOrder);
    }
    for (engine::Node* label : {_lookHero, _lookTre}) {
        if (label != nullptr) {
            label->setZOrder(kLookLabelZOrder);
        }
    }
}

// Indexes 0 to 6 have a name, so 1 gives "攻击"; others give an empty string instead of reading past
// the array.
std::string PvpItemBuy::getPropNameByIndex(int index) {
    static const char* const kNames[] = {"生命", "攻击", "防御", "暴击", "韧性", "命中", "闪避"};
    return index >= 0 && index < 7 ? kNames[index] : "";
}

// Can be called again for other goods: the icon is created once and afterwards only updated. It
// becomes a sibling of the icon layer, so the layer's position can be copied unchanged, as both
// are measured in the same parent. Without that layer or its parent no icon is made and the rest
// is still filled in. The currency picture comes from the item table too, since coinid is looked
// up there like an item id.
void PvpItemBuy::updatePanelBaseInfo() {
    const pb::shopmain_main& row = shop::rowOf(tbx::shopmain(), _shopId);
    const unsigned itemId = itemOf(row);
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    shop::setItemName(_itemName, itemId);
    if (item.type() == kTreasureType) {
        updateEquipInfo(itemId);
    } else {
        updateOtherItemInfo(item.description());
    }
    if (_icon == nullptr && _adjustIconLayer != nullptr && _adjustIconLayer->getParent() != nullptr) {
        if (SingleItemIcon* icon = ZovGuiManager::createPanelOnly<SingleItemIcon>()) {
            icon->setPosition(_adjustIconLayer->getPosition());
            _adjustIconLayer->getParent()->addChild(icon);
            _icon = icon;
        }
    }
    if (_icon != nullptr) {
        _icon->updateBaseInfo(itemId, static_cast<int>(row.itemnum()));
    }
    ui::showFrame(_costItem, shop::rowOf(tbx::itemlistdata(), row.coinid()).itempicspec());
    setText(_price, std::to_string(row.price()));
    setShown(_lookHero, Package::instance()->isChip(itemId));
    setShown(_lookTre, item.type() == kTreasureType || item.type() == kArtifactType);
}

void PvpItemBuy::updateEquipInfo(unsigned itemId) {
    setShown(_equipLayer, true);
    setShown(_otherDesc, false);
    setShown(_otherLayer, false);
    const std::map<PROPERTY_TYPE, float> values = Package::equipInfoByBaseId(itemId);
    int line = 0;
    for (int index = 0; index <= PROPERTY_DODGE && line < kLines; ++index) {
        const auto found = values.find(static_cast<PROPERTY_TYPE>(index));
        if (found == values.end()) {
            continue;
        }
        setText(_names[line], getPropNameByIndex(index));
        setShown(_names[line], true);
        setText(_nums[line], shop::attributeText(index, found->second));
        setShown(_nums[line], true);
        ++line;
    }
    // Hides the unused lines, which may still hold the text of an item shown before.
    for (; line < kLines; ++line) {
        setShown(_names[line], false);
        setShown(_nums[line], false);
    }
}

void PvpItemBuy::updateOtherItemInfo(const std::string& description) {
    setShown(_equipLayer, false);
    setShown(_otherDesc, true);
    setShown(_otherLayer, true);
    setText(_otherDesc, description);
}

// Does nothing when the popup can't be created or this panel has no parent. A centred popup is
// placed by half the size difference: a parent 640 wide and a popup 400 wide give x = 120.
void PvpItemBuy::showShortage(const std::string& className, int zOrder, bool centred) {
    engine::Node* parent = getParent();
    Panel* popup =
        centred ? GuiManager::instance()->createPanel(className) : ZovGuiManager::createPanelOnly(className);
    if (popup == nullptr || parent == nullptr) {
        return;
    }
    if (centred) {
        const engine::Size room = parent->getContentSize();
        const engine::Size own = popup->getContentSize();
        popup->setPosition((room.width - own.width) * 0.5f, (room.height - own.height) * 0.5f);
    }
    // A node can be added only while it has no parent, so the popup is first detached from
    // wherever its creation may have put it.
    popup->removeFromParent();
    parent->addChild(popup, zOrder);
}

void PvpItemBuy::clickSure() {
    const pb::shopmain_main& row = shop::rowOf(tbx::shopmain(), _shopId);
    const int coinId = static_cast<int>(row.coinid());
    // A price equal to the balance is enough: with 300 held, 300 sends the buy and 301 goes to the
    // shortage branch. The message names the instance id, not the shopmain row.
    if (row.price() <= PvpShopManager::getBalance(coinId)) {
        PvpShopManager::instance()->sendBuyItemMsg(_itemId);
    } else {
        switch (coinId) {
            case PvpShopManager::kGems:
                showShortage("gachaHintCash", kShortageZOrder, false);
                break;
            case PvpShopManager::kCoins:
                showShortage("MakeMoneyTreePanel", kShortageZOrder, true);
                break;
            case PvpShopManager::kArenaMedals:
                showShortage("HintJiangZhang", kMedalShortageZOrder, false);
                break;
            case PvpShopManager::kHeroSouls:
                showShortage("HintWuHun", kShortageZOrder, false);
                break;
            case PvpShopManager::kDavOzediCoins:
                showShortage("HintZhiYan", kShortageZOrder, false);
                break;
            case PvpShopManager::kZhuluMedals:
                notifymanager::instance()->showmsg("您的逐鹿奖章不足，无法购买", notifymanager::Notify2,
                                                   0.0f);
                break;
            // Being short of a currency not listed here closes the popup without a hint.
            default:
                break;
        }
    }
    // This must come last: showShortage needs getParent(), which is null after removal, and
    // removal may release the last reference to this popup, so no member may be touched
    // afterwards.
    removeFromParent();
}

// Uses the same tests that updatePanelBaseInfo uses to show the two link labels, so a change to
// one belongs in the other. A fragment is tested first and opens the hero card over this popup;
// treasures and artifacts leave for the details panel, and other items do nothing.
void PvpItemBuy::buttonCallback() {
    const unsigned itemId = itemOf(shop::rowOf(tbx::shopmain(), _shopId));
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    GuiManager* gui = GuiManager::instance();
    if (Package::instance()->isChip(itemId)) {
        Panel* card = gui->createPanel("CardInfoLayer");
        if (card == nullptr) {
            return;
        }
        card->ignoreAnchorPointForPosition(false);
        // With the anchor in its middle and counted in positioning, half of this popup's size puts
        // the card at its centre.
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        card->setZOrder(kCardInfoZOrder);
        const engine::Size own = getContentSize();
        card->setPosition(own.width * 0.5f, own.height * 0.5f);
        gui->pushPanel(card, true, this);
        gui->getServices()->fillCardInfo(card, item.id(), 1);
        return;
    }
    if (item.type() != kTreasureType && item.type() != kArtifactType) {
        return;
    }
    // A treasure passes on its row's item_id field, an artifact the row's own id.
    const unsigned baseId = item.type() == kTreasureType ? item.item_id() : item.id();
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    // The switch goes before getPanel, which then looks up the details panel to fill.
    frame.switchTo("TreasureInfoPanel", true);
    if (auto* treasure = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
        treasure->updateBaseInfoByBaseId(baseId, true, 0, 0, 0.0f, 0);
    }
}
