/*
 * Draws one loot item and turns touches on it into calls on the open distribution panel, which
 * owns the drag. The icon stores a member index and an item id and resolves them through the panel
 * whenever it needs the data. updateLayer stores both and updateLayer1 redraws; the list flag
 * decides whether the member or the loot entry is the source.
 */
#include "LegionRewardIcon.h"

#include "LegionData.h"
#include "LegionRewardItemCell.h"
#include "LegionRewardLayer.h"
#include "PanelBinding.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"

namespace {

LegionRewardLayer* openPanel() {
    return ZovGuiManager::getPanel<LegionRewardLayer>();
}

}  // namespace

LegionRewardIcon* LegionRewardIcon::create() {
    auto* icon = new LegionRewardIcon();
    if (!icon->init()) {
        delete icon;
        return nullptr;
    }
    // The caller receives an autoreleased object and must retain it or add it to a parent to keep
    // it.
    icon->autorelease();
    return icon;
}

LegionRewardIcon::LegionRewardIcon() {
    setContentSize(engine::Size(kSide, kSide));
    setTouchEnabled(true);
    // A touch the icon claims goes no further, so dragging an item does not scroll the table
    // beneath it.
    setSwallowsTouches(true);
}

LegionRewardIcon::~LegionRewardIcon() {
    ui::releaseRetained(_itemCell);
}

LegionRewardMem* LegionRewardIcon::getRewardMem() const {
    LegionRewardLayer* panel = openPanel();
    return panel != nullptr ? panel->memberAt(_memberIndex) : nullptr;
}

LegionBaseReward* LegionRewardIcon::getBaseReward() const {
    LegionRewardLayer* panel = openPanel();
    // Item id 0 means no entry and is answered without a lookup.
    return panel != nullptr && _itemId != 0 ? panel->getRewardByItemId(static_cast<int>(_itemId)) : nullptr;
}

bool LegionRewardIcon::contains(const engine::Vec2& world) const {
    const engine::Vec2 local = convertToNodeSpace(world);
    const engine::Size size = getContentSize();
    // The edges count as inside: with a side of 75, a local point of (75, 0) hits and (75.5, 0)
    // misses.
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

bool LegionRewardIcon::ccTouchBegan(engine::Touch* touch) {
    if (touch == nullptr || !isVisible() || !contains(touch->getLocation())) {
        return false;  // not on this icon
    }
    const LegionBaseReward* base = getBaseReward();
    if (base != nullptr && base->shared) {
        return false;
    }
    const LegionRewardMem* member = getRewardMem();
    // This refuses an empty row. An ungiven pool icon has member index -1, so its member is null
    // and it passes.
    if (member != nullptr && member->itemId == 0) {
        return false;
    }
    // A given item can be moved only from the row that holds it; its pool icon stays locked until
    // the item is taken back.
    if (!_isInList && base != nullptr && base->allocated) {
        return false;
    }
    LegionRewardLayer* panel = openPanel();
    if (panel == nullptr) {
        return false;
    }
    panel->pickItemUp(this, touch);
    return true;
}

void LegionRewardIcon::ccTouchMoved(engine::Touch* touch) {
    if (LegionRewardLayer* panel = openPanel()) {
        panel->pickItemMove(touch);
    }
}

void LegionRewardIcon::ccTouchEnded(engine::Touch* touch) {
    if (LegionRewardLayer* panel = openPanel()) {
        panel->pickItemDown(touch);
    }
}

void LegionRewardIcon::updateLayer(int memberIndex, uint32_t itemId) {
    _memberIndex = memberIndex;
    _itemId = itemId;
    updateLayer1();
}

void LegionRewardIcon::updateLayer1() {
    if (_itemCell == nullptr) {
        ui::setRetained(_itemCell, ZovGuiManager::createPanelOnly<LegionRewardItemCell>());
        if (_itemCell != nullptr) {
            addChild(_itemCell);
        }
    }
    // A row icon reads its id from the member again, so a redraw after a swap is enough. If its
    // member held item 101 and now holds 205, _itemId becomes 205 here and the next drag picks up
    // the right entry.
    if (_isInList) {
        const LegionRewardMem* member = getRewardMem();
        if (member == nullptr) {
            if (_itemCell != nullptr) {
                _itemCell->setVisible(false);
            }
            _itemId = 0;
            return;
        }
        if (_itemCell != nullptr) {
            // An empty row draws nothing: there is no item 0 to look up.
            if (member->itemId != 0) {
                _itemCell->updateCell(static_cast<int>(member->itemId), static_cast<int>(member->itemNum));
            }
            _itemCell->setVisible(member->itemId != 0);
        }
        if (member->itemId == 0) {
            _itemId = 0;
        } else if (openPanel() != nullptr) {
            _itemId = member->itemId;
        }
        return;
    }
    // A pool icon keeps the id it was given and only looks its entry up again, so a vanished entry
    // hides the picture.
    const LegionBaseReward* base = getBaseReward();
    if (_itemCell == nullptr) {
        return;
    }
    if (base == nullptr) {
        _itemCell->setVisible(false);
        return;
    }
    if (base->itemId != 0) {
        _itemCell->updateCell(static_cast<int>(base->itemId), static_cast<int>(base->itemNum));
    }
    _itemCell->setVisible(base->itemId != 0);
}
