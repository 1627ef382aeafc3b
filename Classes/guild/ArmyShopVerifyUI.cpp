/*
 * Fills the purchase popup from one goods row and turns its buttons into a buy request, a details
 * view or a close. A caller sets the shop id first and then runs updatePanelBaseInfo, which
 * follows the row's item id into the item and quality tables and picks the attribute view or the
 * description. Entering the screen sets only the touch lock and the stacking order, not the
 * content. The buy and details handlers look the row up again by the same shop id, so changing the
 * id without a refill would make them act on goods the player does not see.
 */
#include "ArmyShopVerifyUI.h"

#include <cinttypes>
#include <cstdio>
#include <map>

#include "CardInfoLayer.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "Guild_shop.pb.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "MainFrame.h"
#include "Package.h"
#include "ShowFrame.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "TreasureInfoPanel.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "union.pb.h"

namespace {

// Used both for the balance checked in clickSure and for the picture beside the price, so the two
// stay on one item.
constexpr uint32_t kMedalItem = 8;
constexpr uint32_t kTreasureType = 9;
constexpr uint32_t kArtifactType = 15;
constexpr int kLookBtnZOrder = 100;
constexpr int kLookLabelZOrder = 99;
constexpr float kOutlineWidth = 2.0f;

}  // namespace

ArmyShopVerifyUI::ArmyShopVerifyUI()
    : _members{"armyshopverifyui",
               {
                   ZOV_MEMBER("itemName", _itemName),     ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
                   ZOV_MEMBER("otherLayer", _otherLayer), ZOV_MEMBER("otherDesc", _otherDesc),
                   ZOV_MEMBER("equipLayer", _equipLayer), ZOV_MEMBER("name1", _names[0]),
                   ZOV_MEMBER("name2", _names[1]),        ZOV_MEMBER("name3", _names[2]),
                   ZOV_MEMBER("name4", _names[3]),        ZOV_MEMBER("name5", _names[4]),
                   ZOV_MEMBER("name6", _names[5]),        ZOV_MEMBER("num1", _nums[0]),
                   ZOV_MEMBER("num2", _nums[1]),          ZOV_MEMBER("num3", _nums[2]),
                   ZOV_MEMBER("num4", _nums[3]),          ZOV_MEMBER("num5", _nums[4]),
                   ZOV_MEMBER("num6", _nums[5]),          ZOV_MEMBER("price", _price),
                   ZOV_MEMBER("costItem", _costItem),     ZOV_MEMBER("lookHero", _lookHero),
                   ZOV_MEMBER("lookBtn", _lookBtn),       ZOV_MEMBER("lookTre", _lookTre),
               }} {}

// Gives back the hold that updatePanelBaseInfo took with setRetained; the icon's parent node has
// its own.
ArmyShopVerifyUI::~ArmyShopVerifyUI() {
    ui::releaseRetained(_icon);
}

bool ArmyShopVerifyUI::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The strings must match the selector names in the layout. A name not listed here, or one meant
// for another target, goes on to the base class.
engine::ControlHandler ArmyShopVerifyUI::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &ArmyShopVerifyUI::clickCancel);
        }
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &ArmyShopVerifyUI::clickSure);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &ArmyShopVerifyUI::clickClose);
        }
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &ArmyShopVerifyUI::buttonCallback);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyShopVerifyUI::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Undoes the lock that refreshView takes on each entry, so the two have to stay paired.
void ArmyShopVerifyUI::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void ArmyShopVerifyUI::refreshView() {
    setEventLockMode(EVENT_LOCK_ALL);
    if (_lookBtn != nullptr) {
        _lookBtn->setZOrder(kLookBtnZOrder);
    }
    for (engine::Node* label :
         {static_cast<engine::Node*>(_lookHero), static_cast<engine::Node*>(_lookTre)}) {
        if (label != nullptr) {
            label->setZOrder(kLookLabelZOrder);
        }
    }
}

// Looked up on each call and not cached, so it follows the latest setShopId.
unsigned ArmyShopVerifyUI::itemIdOfGoods() const {
    return tbx::Guild_shop().get(_shopId).itemid();
}

// Works on whole tenths, so the choice of format is an integer test and not a float comparison.
// With key 4, 125 tenths give "12.5%" and 120 tenths give "12%"; with key 1 they give "12.5" and
// "12".
std::string ArmyShopVerifyUI::attributeText(int key, float value) {
    const int64_t tenths = ui::truncatedTenths(value);
    const char* percent = key >= 3 && key <= 6 ? "%" : "";
    char text[64];
    if (tenths % 10 != 0) {
        std::snprintf(text, sizeof(text), "%.1f%s", static_cast<double>(tenths) / 10.0, percent);
    } else {
        std::snprintf(text, sizeof(text), "%" PRId64 "%s", tenths / 10, percent);
    }
    return text;
}

void ArmyShopVerifyUI::updatePanelBaseInfo() {
    const pb::Guild_shop_shop& goods = tbx::Guild_shop().get(_shopId);
    const pb::itemlistdata_data& item = tbx::itemlistdata().get(goods.itemid());
    guild::setText(_itemName, item.name());
    const pb::itemlistquality_quality& quality = tbx::itemlistquality().get(item.level());
    ui::setQualityColours(_itemName, quality.txtcolour(), quality.miaobiancolour(), kOutlineWidth);
    // Only the treasure type has the attribute view. An artifact shows its description here,
    // although it gets the details caption below.
    if (item.type() == kTreasureType) {
        updateEquipInfo();
    } else {
        updateOtherItemInfo();
    }
    // One icon, refilled on each show.
    if (_icon == nullptr && _adjustIconLayer != nullptr && _adjustIconLayer->getParent() != nullptr) {
        ui::setRetained(_icon, ZovGuiManager::createPanelOnly<SingleItemIcon>());
        if (_icon != nullptr) {
            // The layer only marks the place: the icon takes its position and joins its parent, as
            // a sibling of the layer.
            _icon->setPosition(_adjustIconLayer->getPosition());
            _adjustIconLayer->getParent()->addChild(_icon);
        }
    }
    if (_icon != nullptr) {
        _icon->updateBaseInfo(goods.itemid(), static_cast<int>(goods.num()));
    }
    ui::showFrame(_costItem, tbx::itemlistdata().get(kMedalItem).itempicspec());
    guild::setText(_price, std::to_string(goods.price()));
    guild::setShown(_lookHero, false);
    // These are the same three cases that buttonCallback acts on, so a new kind of item with
    // details has to be added in both places.
    const bool details = Package::instance()->isChip(goods.itemid()) || item.type() == kTreasureType ||
                         item.type() == kArtifactType;
    guild::setShown(_lookTre, details);
}

void ArmyShopVerifyUI::updateOtherItemInfo() {
    guild::setShown(_equipLayer, false);
    guild::setShown(_otherDesc, true);
    guild::setShown(_otherLayer, true);
    guild::setText(_otherDesc, tbx::itemlistdata().get(itemIdOfGoods()).description());
}

void ArmyShopVerifyUI::updateEquipInfo() {
    guild::setShown(_equipLayer, true);
    guild::setShown(_otherDesc, false);
    guild::setShown(_otherLayer, false);
    const std::map<PROPERTY_TYPE, float> values = Package::equipInfoByBaseId(itemIdOfGoods());
    int slot = 0;
    // Goes through the keys in ascending order and skips those without a value, so the filled
    // slots have no gaps. If two keys have values, they take slots 0 and 1, and the loop below
    // hides slots 2 to 5. Values beyond the sixth are not shown.
    for (int key = 0; key <= PROPERTY_DODGE && slot < kSlots; ++key) {
        const auto found = values.find(static_cast<PROPERTY_TYPE>(key));
        if (found == values.end()) {
            continue;
        }
        guild::setText(_nums[slot], attributeText(key, found->second));
        guild::setShown(_names[slot], true);
        guild::setShown(_nums[slot], true);
        ++slot;
    }
    // The labels may still be visible from an earlier fill with more attributes, so the unused
    // ones are hidden explicitly.
    for (; slot < kSlots; ++slot) {
        guild::setShown(_names[slot], false);
        guild::setShown(_nums[slot], false);
    }
}

// Tests the guild level before the medals, so a player who lacks both sees only the level message.
// Having exactly the price is enough: 50 medals buy goods that cost 50. Nothing is deducted here;
// the request carries just the goods row's id.
void ArmyShopVerifyUI::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    const pb::Guild_shop_shop& goods = tbx::Guild_shop().get(_shopId);
    if (getLegionData()->getArmyInfo().union_level() < goods.unlocklevel()) {
        guild::errorToast(32003);
    } else if (Package::instance()->checkItemNum(kMedalItem) < goods.price()) {
        guild::toast("军团奖章不足");
    } else {
        Union::union_buy_good request;
        request.set_good_id(_shopId);
        CmdHandler::instance()->send_protomsg(request);
        GuiManager::instance()->addLoadingPanel(false);
    }
    // Runs after a refusal as well as after a send. It stays last because losing the parent's hold
    // can destroy this popup.
    removeFromParent();
}

void ArmyShopVerifyUI::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

void ArmyShopVerifyUI::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

// The fragment test comes before the type tests, so a fragment opens the hero card whatever its
// item type is. An item of no listed kind does nothing.
void ArmyShopVerifyUI::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    const unsigned itemId = itemIdOfGoods();
    const pb::itemlistdata_data& item = tbx::itemlistdata().get(itemId);
    GuiManager* gui = GuiManager::instance();
    if (Package::instance()->isChip(itemId)) {
        auto* card = dynamic_cast<CardInfoLayer*>(gui->getOrCreatePanel(CardInfoLayer::msClassTypeName));
        if (card == nullptr) {
            return;
        }
        card->ignoreAnchorPointForPosition(false);
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        card->setZOrder(kCardInfoZOrder);
        const engine::Size own = getContentSize();
        // With the anchor at the card's centre, half of this popup's size puts the card in the
        // middle: 600 by 400 gives 300, 200.
        card->setPosition(own.width * 0.5f, own.height * 0.5f);
        gui->pushPanel(card, true, this);
        card->updateBaseInfo(item.id(), 1);
        return;
    }
    // The two types identify their subject through different fields: a treasure through item_id,
    // an artifact through the row's own id.
    unsigned baseId = 0;
    if (item.type() == kTreasureType) {
        baseId = item.item_id();
    } else if (item.type() == kArtifactType) {
        baseId = item.id();
    } else {
        return;
    }
    ui::mainFrame().switchTo("TreasureInfoPanel", true);
    // Looked up only after the switch; if there is no such panel, the details are not filled.
    if (auto* treasure = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
        treasure->updateBaseInfoByBaseId(baseId, true, 0, 0, 0.0, 0);
    }
}
