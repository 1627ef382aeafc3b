/*
 * Draws one gear or treasure cell by layering a coloured icon, a grey copy, a cover, a quality
 * frame and a text. The three update methods share a path: reset what is shown, look up the item,
 * set the icon, rebuild the grey copy, put the layers in order, then show or hide layers by the
 * slot's state. The item id and position stored on the way are read later by showWorn and the
 * touch callback. A gear update that finds no item stops early and keeps the earlier ids and
 * picture.
 */
#include "EquipTipsCell.h"

#include "BYGraySprite.h"
#include "CardItemQueries.h"
#include "FragmentBadge.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"

namespace {

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreen(0, 255, 0);

// Z-orders of the cell's layers, bottom to top.
enum Layer { kFrameZ = 0, kIconZ, kGreyZ, kCoverZ, kStatusZ, kNumZ, kCrackZ };

void toast(const std::string& text) {
    notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
}

// The pre-made grey picture of an item picture: its name up to the first "."
// followed by "_hui.png".
std::string greyName(const std::string& picture) {
    // "sword.png" gives "sword_hui.png". A name without a dot is kept whole, since find then
    // returns npos and substr takes everything.
    return picture.substr(0, picture.find('.')) + "_hui.png";
}

void setStatus(engine::Node* label, const std::string& text, const engine::Color3B& colour) {
    item::setText(label, text);
    if (label != nullptr) {
        label->setColor(colour);
    }
}

}  // namespace

EquipTipsCell::EquipTipsCell()
    : _members{"EquipTipsCell.cpp",
               {ZOV_MEMBER("m_pEquipFrame", _frame), ZOV_MEMBER("m_pEquipIcon", _icon),
                ZOV_MEMBER("m_pEquipCover", _cover), ZOV_MEMBER("m_pLieWenSprite", _crack),
                ZOV_MEMBER("m_pEquipStatusLabel", _status), ZOV_MEMBER("m_pNumLabel", _num),
                ZOV_MEMBER("callBackBtn", _button)}} {}

EquipTipsCell::~EquipTipsCell() {
    // Gives back the cell's own reference to the grey copy, which the child list's reference does
    // not cover.
    replaceGrey(nullptr);
}

bool EquipTipsCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipTipsCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipTipsCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipTipsCell::onCreate() {
    CCBIPanel::onCreate();
    // Number and badge start hidden because the gear updates do not touch them; updateTreasureInfo
    // turns them on.
    item::setShown(_num, false);
    item::setShown(_crack, false);
}

void EquipTipsCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void EquipTipsCell::setDelegate(EquipTipsCellDelegate* delegate) {
    if (delegate != nullptr) {
        _delegate = delegate;
    }
}

void EquipTipsCell::showIcon(const std::string& picture) {
    ui::showFrame(_icon, picture);
}

// The old grey copy leaves; the new one (null: none) sits where the icon is.
void EquipTipsCell::replaceGrey(engine::Sprite* grey) {
    if (_greySprite != nullptr) {
        // Leaving the parent drops the parent's reference; the cell's own one keeps the sprite
        // alive until the release below.
        _greySprite->removeFromParent();
        _greySprite->release();
        _greySprite = nullptr;
    }
    if (grey == nullptr) {
        return;
    }
    // This reference matches the release made by the next replaceGrey call or by the destructor.
    grey->retain();
    _greySprite = grey;
    if (_icon != nullptr) {
        grey->setPosition(_icon->getPosition());
    }
    addChild(grey);
}

// Gives the layers their z-order, each within its own parent. It must follow replaceGrey, because
// a new grey copy is added without a z-order of its own and has to land between icon and cover.
// Layers that are null or have no parent are passed over, and for gear the number and the badge
// keep the order they have.
void EquipTipsCell::order(bool treasure) {
    struct Place {
        engine::Node* node;
        int z;
    };
    const Place places[] = {{_frame, kFrameZ},   {_icon, kIconZ}, {_greySprite, kGreyZ}, {_cover, kCoverZ},
                            {_status, kStatusZ}, {_num, kNumZ},   {_crack, kCrackZ}};
    for (const Place& place : places) {
        if (place.node == nullptr || place.node->getParent() == nullptr) {
            continue;
        }
        if (!treasure && (place.node == _num || place.node == _crack)) {
            continue;
        }
        place.node->getParent()->reorderChild(place.node, place.z);
    }
}

// A worn slot: the quality frame alone over the icon.
void EquipTipsCell::showWorn() {
    // Reads _itemId, so the caller must have stored the new id first. The grey copy hidden here
    // needs no showing later, as the next update replaces it with a new sprite.
    item::setShown(_status, false);
    item::setShown(_greySprite, false);
    item::setShown(_cover, false);
    const pb::itemlistdata_data& row = tbx::itemlistdata().get(_itemId);
    ui::showFrame(_frame, tbx::itemlistquality().get(row.level()).framebig());
    item::setShown(_frame, true);
}

// The slot data supplies just the state and the level needed; which item to draw comes from the
// card's facts and the position. With an unknown card, a negative position or no item there, the
// cell is left with status and cover shown, the frame hidden and the earlier picture in place.
void EquipTipsCell::updateEquipInfo(const stGridXZBData& slot, uint64_t cardId, int position) {
    item::setShown(_status, true);
    item::setShown(_cover, true);
    item::setShown(_frame, false);
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    if (card == nullptr || position < 0) {
        return;
    }
    const item::CardFacts facts = CardItemQueries::factsOf(*card);
    const uint32_t itemId = Package::instance()->getXZBByPos(static_cast<uint32_t>(position), &facts);
    if (itemId == 0) {
        return;
    }
    _itemId = itemId;
    _position = position;
    const std::string& picture = tbx::itemlistdata().get(itemId).itempic();
    showIcon(picture);
    const int status = Package::getXZBStatus(slot);
    const std::string grey = greyName(picture);
    engine::Sprite* made = nullptr;
    // Called without a sprite, for its answer alone: if the grey picture's frame can't be had, no
    // grey copy is made and replaceGrey just removes the old one.
    if (ui::showFrame(nullptr, grey)) {
        made = engine::Sprite::createWithSpriteFrameName(grey);
    }
    replaceGrey(made);
    order(false);
    // 0 is worn, 1 can be worn, 2 can be combined, 3 waits for the hero's level. With needLevel
    // 20, state 3 reads "20级" in red; any other value reads as empty.
    switch (status) {
        case 0:
            showWorn();
            break;
        case 1:
            setStatus(_status, "可佩戴", kGreen);
            break;
        case 2:
            setStatus(_status, "可合成", kGreen);
            break;
        case 3:
            setStatus(_status, std::to_string(slot.needLevel) + "级", kRed);
            break;
        default:
            setStatus(_status, "空", kWhite);
            break;
    }
}

void EquipTipsCell::updateFoeEquipInfo(const MonsterCard* card, int position) {
    item::setShown(_status, true);
    item::setShown(_cover, true);
    item::setShown(_frame, false);
    uint32_t itemId = 0;
    if (card != nullptr && position >= 0) {
        const item::CardFacts facts = CardItemQueries::factsOf(*card);
        itemId = Package::instance()->getXZBByPos(static_cast<uint32_t>(position), &facts);
    }
    if (itemId == 0) {
        toast("EquipTipsCell ERROR");
        return;
    }
    _itemId = itemId;
    _position = position;
    const std::string& picture = tbx::itemlistdata().get(itemId).itempic();
    showIcon(picture);
    // Here the grey copy is computed from the coloured picture, not loaded from the pre-made
    // "_hui" one.
    replaceGrey(ui::showFrame(nullptr, picture) ? BYGraySprite::createWithSpFrame(picture) : nullptr);
    order(false);
    // A non-zero item id proves that the card is not null and the position not negative, so only
    // the upper bound of the worn list is left to check. A zero entry means nothing is worn there.
    if (position < 6 && card->getGearWorn()[position] != 0) {
        showWorn();
    } else {
        setStatus(_status, "空", kWhite);
    }
    // setDelegate ignores null, so this is the one place that drops the gear listener. A cell used
    // again for one of the player's own cards needs setDelegate before it reports touches.
    _delegate = nullptr;
}

void EquipTipsCell::updateTreasureInfo(uint32_t itemId, int count) {
    _treasureId = itemId;
    item::setShown(_status, false);
    item::setShown(_cover, true);
    item::setShown(_frame, false);
    const pb::itemlistdata_data& row = tbx::itemlistdata().get(itemId);
    showIcon(row.itempic());
    replaceGrey(ui::showFrame(nullptr, row.itempic()) ? BYGraySprite::createWithSpFrame(row.itempic())
                                                      : nullptr);
    order(true);
    // Null means that the item's type has no fragment badge, and the badge sprite is then left
    // alone.
    const char* crack = ui::fragmentBadgeFrame(row.type(), ui::BadgeSize::kBig);
    if (crack != nullptr) {
        ui::showFrame(_crack, crack);
        item::setShown(_crack, true);
    }
    // Without shards the grey copy and the cover stay over the icon. With a count of 3 both are
    // hidden, the number reads "3" and the quality frame appears.
    if (count <= 0) {
        item::setShown(_crack, false);
        return;
    }
    item::setShown(_greySprite, false);
    item::setShown(_cover, false);
    item::setText(_num, std::to_string(count));
    item::setShown(_num, true);
    ui::showFrame(_frame, tbx::itemlistquality().get(row.level()).framebig());
    item::setShown(_frame, true);
}

// The two listeners are independent, and a cell with both set tells both. The gear listener gets
// the slot position, which is -1 until a gear update has found an item; the treasure listener gets
// the id from the last updateTreasureInfo.
void EquipTipsCell::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_delegate != nullptr) {
        _delegate->cellTouchDown(_position);
    }
    if (_treasureDelegate != nullptr) {
        _treasureDelegate->cellTouchDownById(_treasureId);
    }
}
