/*
 * Draws a treasure slot and carries its touches outward. A treasure cell makes one icon cell on
 * the first updateInfo, then on each update passes it the item data, switches it to the large look
 * and fills its own labels, jades and marks. A touch on the icon goes from the icon cell's button
 * to the treasure cell as its delegate, and from there to the outer delegate as an id and slot.
 * The strengthen button bypasses the delegates and opens the strengthen panel directly.
 */
#include "HeroInfoCells.h"

#include <cstdio>

#include "ItemDrawing.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TreasureDrawing.h"
#include "TreasureStrengthenPanel.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace {

// Among siblings the higher z order is drawn on top, so the icon at 10 covers its frame at 9 and
// the button's label at 3 stays readable over the button at 2.
constexpr int kIconCellZ = 50;
constexpr int kIconZ = 10;
constexpr int kFrameZ = 9;
constexpr int kLevelUpBtnZ = 2;
constexpr int kLevelUpLabelZ = 3;
constexpr int kStrengthenTag = 1;
constexpr size_t kJades = 4;

// The pattern must take exactly one int; "+%d" with 12 gives "+12". The longest int fits the
// buffer easily, and snprintf would cut a longer text instead of overrunning.
std::string printed(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void showAt(engine::Sprite* sprite, const std::string& picture, int z) {
    if (sprite == nullptr) {
        return;
    }
    ui::showFrame(sprite, picture);
    sprite->setZOrder(z);
    sprite->setVisible(true);
}

// A null sender or one that is not a node gives -1, which can't match kStrengthenTag.
int senderTag(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

}  // namespace

// --- HeroInfoEquipCell -------------------------------------------------------

HeroInfoEquipCell::HeroInfoEquipCell()
    : _members{"HeroInfoCells.cpp",
               {ZOV_MEMBER("equipType", equipType), ZOV_MEMBER("equipIcon", equipIcon),
                ZOV_MEMBER("equipFrame", equipFrame), ZOV_MEMBER("equipState", equipState),
                ZOV_MEMBER("callBackBtn", callBackBtn), ZOV_MEMBER("m_pTreasureLv", m_pTreasureLv)}} {}

bool HeroInfoEquipCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    // Only members of this panel's own layout are bound here; other targets and unknown names go
    // on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroInfoEquipCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HeroInfoEquipCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The level badge starts hidden because updateData never touches it; only setTreasureLevel shows
// it. The z order set here is what the treasure cell reads back when it adds this cell as a child.
void HeroInfoEquipCell::onCreate() {
    CCBIPanel::onCreate();
    ui::setShown(m_pTreasureLv, false);
    setZOrder(kIconCellZ);
}

void HeroInfoEquipCell::setDelegate(EquipCellDelegate* delegate) {
    if (delegate != nullptr) {
        _delegate = delegate;
    }
}

// Keeps a copy of the data for setBigMode and for later touches. The copy holds only a pointer to
// the item, so the item must stay alive while the cell can still be touched.
void HeroInfoEquipCell::updateData(const stObjectData& data, int kind, bool hideMarker) {
    _data = data;
    _kind = kind;
    _hideMarker = hideMarker;
    switch (kind) {
        case 1:
            ui::showFrame(equipType, "trea_bingshu.png");
            break;
        case 2:
            ui::showFrame(equipType, "trea_zuoqi.png");
            break;
        case 3:
            ui::showFrame(equipType, "trea_shenbing.png");
            break;
        default:
            ui::showFrame(equipType, "XQ_bingshu2.png");
            break;
    }
    ui::setShown(equipState, data.haveCanEquip && !hideMarker);
    // Hidden first, so that a reused cell whose slot has become empty doesn't keep the previous
    // item's icon and frame.
    ui::setShown(equipIcon, false);
    ui::setShown(equipFrame, false);
    if (data.equip != nullptr) {
        const pb::itemlistdata_data& row = data.equip->base();
        showAt(equipIcon, row.itempics(), kIconZ);
        showAt(equipFrame, tbx::itemlistquality(row.level()).framesmall(), kFrameZ);
        // The can-wear marker is for empty slots only: with haveCanEquip true and hideMarker false
        // it shows on an empty slot, but a worn item hides it again here.
        ui::setShown(equipState, false);
    }
}

// Call it after updateData, whose stored kind and item it reads and whose small pictures it
// replaces. A later updateData puts the small pictures back but not the positions, so the big look
// has to be applied again after every update.
void HeroInfoEquipCell::setBigMode(bool big) {
    if (!big) {
        return;
    }
    if (equipState != nullptr) {
        equipState->setPosition(engine::Vec2(92.0f, 15.0f));
    }
    if (equipIcon != nullptr) {
        equipIcon->setPosition(engine::Vec2(58.0f, 58.0f));
    }
    switch (_kind) {
        case 1:
            ui::showFrame(equipType, "trea_shenbing.png");
            break;
        case 2:
            ui::showFrame(equipType, "trea_zuoqi.png");
            break;
        case 3:
        case 4:
            ui::showFrame(equipType, "trea_bingshu.png");
            break;
        default:
            ui::showFrame(equipType, "XQ2_bingshu.png");
            break;
    }
    if (_data.equip != nullptr) {
        const pb::itemlistdata_data& row = _data.equip->base();
        ui::showFrame(equipIcon, row.itempic());
        ui::showFrame(equipFrame, tbx::itemlistquality(row.level()).framebig());
    }
}

void HeroInfoEquipCell::setTreasureLevel(int level) {
    if (level < 1) {
        ui::setShown(m_pTreasureLv, false);
        return;
    }
    ui::setShown(m_pTreasureLv, true);
    ui::setText(m_pTreasureLv, printed("+%d", level));
}

// Shrinks the button to an empty size and leaves its handler bound; nothing in this class restores
// the size.
void HeroInfoEquipCell::setNoCallBack() {
    if (callBackBtn != nullptr) {
        callBackBtn->setContentSize(engine::Size());
    }
}

// Works from the item table alone, with no bag item behind it. A base id of 0 means an empty
// entry, and icon and frame then stay hidden.
void HeroInfoEquipCell::updateInfo(const stObjectDataInfo& info, int kind) {
    _kind = kind;
    ui::setShown(equipState, false);
    ui::setShown(equipIcon, false);
    ui::setShown(equipFrame, false);
    if (info.baseid != 0) {
        const pb::itemlistdata_data& row = tbx::itemlistdata(info.baseid);
        showAt(equipIcon, row.itempics(), kIconZ);
        showAt(equipFrame, tbx::itemlistquality(row.level()).framesmall(), kFrameZ);
    }
}

void HeroInfoEquipCell::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_delegate != nullptr) {
        _delegate->cellTouchDown(_data, _kind);
    }
}

// --- HeroInfoTreasureCell ----------------------------------------------------

HeroInfoTreasureCell::HeroInfoTreasureCell()
    : _members{"HeroInfoCells.cpp",
               {ZOV_MEMBER("m_pTreasureIcon", m_pTreasureIcon), ZOV_MEMBER("m_pNameLabel", m_pNameLabel),
                ZOV_MEMBER("m_pStringLabel", m_pStringLabel), ZOV_MEMBER("m_pJadeSprite0", m_pJadeSprite0),
                ZOV_MEMBER("m_pJadeSprite1", m_pJadeSprite1), ZOV_MEMBER("m_pJadeSprite2", m_pJadeSprite2),
                ZOV_MEMBER("m_pJadeSprite3", m_pJadeSprite3), ZOV_MEMBER("m_pPowerSp", m_pPowerSp),
                ZOV_MEMBER("m_pMaxLvSp", m_pMaxLvSp), ZOV_MEMBER("m_pLevelUpLabel", m_pLevelUpLabel),
                ZOV_MEMBER("m_pLevelUpBtn", m_pLevelUpBtn), ZOV_MEMBER("secondProp", secondProp)}} {}

HeroInfoTreasureCell::~HeroInfoTreasureCell() {
    // Drops the cell's own reference, taken in updateInfo in addition to the one held by the child
    // list.
    ui::releaseRetained(_iconCell);
}

bool HeroInfoTreasureCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroInfoTreasureCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HeroInfoTreasureCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void HeroInfoTreasureCell::setDelegate(HeroInfoTreasureCellDelegate* delegate) {
    if (delegate != nullptr) {
        _delegate = delegate;
    }
}

// updateInfo shows the button and label again for a filled slot, so this has to be called after
// each updateInfo, not once up front.
void HeroInfoTreasureCell::setPvpMode(bool pvp) {
    if (pvp) {
        ui::setShown(m_pLevelUpBtn, false);
        ui::setShown(m_pLevelUpLabel, false);
    }
}

void HeroInfoTreasureCell::updateInfo(const stObjectData& data, int index) {
    // Made once and reused by later updates. If creation fails, the rest of the slot is still
    // filled and the next update tries again.
    if (_iconCell == nullptr) {
        if (HeroInfoEquipCell* icon = ZovGuiManager::createPanelOnly<HeroInfoEquipCell>()) {
            ui::setRetained(_iconCell, icon);
            addChild(icon, icon->getZOrder());
            icon->setDelegate(this);
            // The layout's own sprite only marks the place: the icon cell takes over its position
            // and the sprite is hidden.
            if (m_pTreasureIcon != nullptr) {
                icon->setPosition(m_pTreasureIcon->getPosition());
                m_pTreasureIcon->setVisible(false);
            }
        }
    }
    if (_iconCell != nullptr) {
        // Slots count from 1, so index 0 becomes kind 1 and slot 1. updateData must come before
        // setBigMode, which reads the kind and item it stores.
        _iconCell->updateData(data, index + 1, false);
        _iconCell->setBigMode(true);
    }
    _slot = index + 1;
    // Everything conditional starts hidden, and the code below shows only what this treasure has
    // earned; an empty slot returns early with all of it hidden.
    for (engine::Sprite* hidden :
         {m_pJadeSprite0, m_pJadeSprite1, m_pJadeSprite2, m_pJadeSprite3, m_pPowerSp, m_pMaxLvSp}) {
        ui::setShown(hidden, false);
    }
    if (data.equip == nullptr) {
        _treasureId = 0;
        ui::setText(m_pStringLabel, "");
        ui::setText(secondProp, "");
        ui::setText(m_pNameLabel, "");
        if (_iconCell != nullptr) {
            // updateData leaves the badge alone, so the previous treasure's level would otherwise
            // remain on the empty slot.
            _iconCell->setTreasureLevel(0);
        }
        ui::setShown(m_pLevelUpBtn, false);
        ui::setShown(m_pLevelUpLabel, false);
        return;
    }
    const zObject* item = data.equip;
    const uint32_t baseId = item->baseid();
    const pb::equipmentdata_equipment& row = tbx::equipmentdata(baseId);
    _treasureId = item->thisid();
    // An item without equip data counts as level 0, which gives neither a badge nor a "+n" after
    // the name.
    const int level = item->info.has_equipdata() ? static_cast<int>(item->info.equipdata().equiplevel()) : 0;
    if (_iconCell != nullptr) {
        _iconCell->setTreasureLevel(level);
    }
    std::string name = row.equip_name();
    if (level > 0) {
        name += printed("+%d", level);
    }
    ui::setText(m_pNameLabel, name);
    const pb::itemlistquality_quality& quality = tbx::itemlistquality(item->base().level());
    ui::setQualityColours(m_pNameLabel, quality.txtcolour(), quality.miaobiancolour());

    ui::setText(m_pStringLabel, "无");
    const PROPERTY_TYPE main = Package::getMainProp(baseId);
    const double value = item->getEquipProperty(main);
    const std::string amount = item::treasureValue(value, Package::tableDataIsInt(static_cast<int>(baseId)));
    ui::setText(m_pStringLabel, Package::getPropNameByType(main) + "+" + amount);

    engine::Sprite* const jades[kJades] = {m_pJadeSprite0, m_pJadeSprite1, m_pJadeSprite2, m_pJadeSprite3};
    const std::vector<int> active = Package::getAllActiveLevel(baseId);
    // One jade for each activation level, four at most. With levels 10, 20 and 30 and a treasure
    // at 20, the first two are lit, the third is grey and the fourth stays hidden.
    for (size_t i = 0; i < active.size() && i < kJades; ++i) {
        ui::showFrame(jades[i], level >= active[i] ? "trea_gouyu_liang.png" : "trea_gouyu_gray.png");
        ui::setShown(jades[i], true);
    }
    // The table's need is unsigned, so a negative level is ruled out before the cast; it would
    // otherwise turn into a huge number and pass.
    const auto atLeast = [level](uint32_t need) {
        return level >= 0 && static_cast<uint32_t>(level) >= need;
    };
    // A need of 0 means the treasure has no such mark. Without that test atLeast(0) would hold
    // even at level 0 and the mark would show. The second mark is gated by add_max but measured
    // against equip_level_max.
    ui::setShown(m_pPowerSp, row.add_lvneed() != 0 && atLeast(row.add_lvneed()));
    ui::setShown(m_pMaxLvSp, row.add_max() != 0 && atLeast(row.equip_level_max()));
    if (m_pLevelUpBtn != nullptr) {
        m_pLevelUpBtn->setZOrder(kLevelUpBtnZ);
    }
    if (m_pLevelUpLabel != nullptr) {
        m_pLevelUpLabel->setZOrder(kLevelUpLabelZ);
    }
    ui::setShown(m_pLevelUpBtn, true);
    ui::setShown(m_pLevelUpLabel, true);
    ui::setText(secondProp, Package::getTreSecondPropStr(static_cast<int>(baseId)));
}

// The kind can be ignored because updateInfo gives the icon cell the same index + 1 that it keeps
// in _slot. An empty slot is still reported, with id 0.
void HeroInfoTreasureCell::cellTouchDown(const stObjectData& data, int /*kind*/) {
    if (_delegate != nullptr) {
        _delegate->treasureCellTouchDown(data.equip != nullptr ? data.equip->thisid() : 0, _slot);
    }
}

void HeroInfoTreasureCell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (senderTag(sender) != kStrengthenTag) {
        return;
    }
    ui::mainFrame().switchTo(TreasureStrengthenPanel::msClassTypeName, true);
    // Looked up after the switch, which brings the panel up; if there is none, the bag's
    // strengthen state is left as it was.
    TreasureStrengthenPanel* panel = ZovGuiManager::getPanel<TreasureStrengthenPanel>();
    if (panel == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    // The comparison has to come before setStrengthId, which overwrites one of its two sides.
    if (bag->getTreasureInfoId() != bag->getStrengthId()) {
        Package::resetSelectMaterials({});
    }
    bag->setStrengthId(_treasureId);
    panel->setEquipPosition(_slot);
    // Redrawn last, once both the treasure id and the slot number are in place.
    panel->refreshView();
}
