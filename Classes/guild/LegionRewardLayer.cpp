/*
 * Lets loot be handed to guild members by dragging icons between a pool and a table of member
 * rows. The panel edits _rewardInfo, its own copy of the stored distribution, where every
 * assignment is kept twice: in the member's item and in the loot entry's member id. Icons report
 * touches through pickItemUp, pickItemMove and pickItemDown, and the drop changes both sides
 * together before redrawing. Nothing reaches the server until allocItem sends the assignments; the
 * rewardShared signal then reloads the copy.
 */
#include "LegionRewardLayer.h"

#include "BattleEndCell.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "GuildUi.h"
#include "LegionRewardCell.h"
#include "LegionRewardIcon.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "union_fb.pb.h"

namespace {

const engine::Size kRowSize(546.0f, 115.0f);
// High enough to draw the dragged picture over the panel's other children.
constexpr int kDragZOrder = 999;

}  // namespace

void LegionRewardLayer::showLegionRewardLayer(int copyId) {
    if (auto* layer = dynamic_cast<LegionRewardLayer*>(guild::addCentred(msClassTypeName))) {
        // The fill is unconditional, so each call that gets a panel loads the given copy into it
        // and replaces the working copy if that distribution is stored.
        layer->updateLayer(copyId);
    }
}

LegionRewardLayer::LegionRewardLayer()
    : _members{"legionrewardlayer",
               {ZOV_MEMBER("lItemListBkg", _listBkg), ZOV_MEMBER("LegionName", _legionName),
                ZOV_MEMBER("WinBkgLayer", _winBkgLayer), ZOV_MEMBER("Item1", _slots[0]),
                ZOV_MEMBER("item2", _slots[1]), ZOV_MEMBER("item3", _slots[2]),
                ZOV_MEMBER("item4", _slots[3]), ZOV_MEMBER("item5", _slots[4])}} {}

LegionRewardLayer::~LegionRewardLayer() {
    // The table's plain pointers to this panel are cleared first, since the table may still be
    // retained elsewhere after the release below.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
    for (LegionRewardIcon*& icon : _poolIcons) {
        ui::releaseRetained(icon);
    }
    ui::releaseRetained(_pickedIcon);
    ui::releaseRetained(_dragCell);
}

void LegionRewardLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_dragCell == nullptr) {
        // One hidden picture is made in advance and reused for every drag; the icon itself stays
        // where it is.
        ui::setRetained(_dragCell, ZovGuiManager::createPanelOnly<BattleEndCell>());
        if (_dragCell != nullptr) {
            _dragCell->setVisible(false);
            addChild(_dragCell, kDragZOrder);
        }
    }
    if (_tableView == nullptr && _listBkg != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _listBkg->getContentSize()));
        _tableView->setDirection(engine::ScrollView::VERTICAL);
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->ignoreAnchorPointForPosition(false);
        _tableView->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _tableView->setPosition(engine::Vec2(0.0f, 0.0f));
        _tableView->setTableDelegate(this);
        _listBkg->addChild(_tableView);
    }
}

void LegionRewardLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    _connections.push_back(LegionData::signals().rewardShared.connect([this] {
        // The order matters: updateLayer() replaces the working copy, and updateReward() then
        // draws the pool from it. Assignments not yet sent are overwritten by the stored state.
        updateLayer();
        updateReward();
    }));
}

void LegionRewardLayer::onExit() {
    _connections.clear();
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionRewardLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionRewardLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &LegionRewardLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionRewardLayer::updateLayer(int copyId) {
    _copyId = copyId;
    updateLayer();
    updateReward();
}

void LegionRewardLayer::updateLayer() {
    if (const LegionRewardInfo* stored = getLegionData()->getRewardInfoByID(_copyId)) {
        // This is a full copy, so dragging does not touch LegionData. It also invalidates pointers
        // handed out earlier by memberAt and getRewardByItemId. When nothing is stored for the id,
        // the former copy stays.
        _rewardInfo = *stored;
        guild::setText(_legionName,
                       tbx::GuildFB_main().get(static_cast<uint32_t>(_rewardInfo.copyId)).name());
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void LegionRewardLayer::updateReward() {
    size_t s = 0;
    // Entries take the slots in the map's iteration order, and those beyond kPoolSlots get no
    // icon.
    for (auto entry = _rewardInfo.itemMap.begin(); entry != _rewardInfo.itemMap.end() && s < kPoolSlots;
         ++entry, ++s) {
        const LegionBaseReward& reward = entry->second;
        engine::LayerColor* slot = _slots[s];
        guild::setShown(slot, reward.allocated);
        LegionRewardIcon*& icon = _poolIcons[s];
        if (icon == nullptr && slot != nullptr && slot->getParent() != nullptr) {
            // The icon goes into a sibling of the slot found by tag, not into the slot itself,
            // because the slot is shown or hidden with the allocated flag and would take the icon
            // with it.
            if (engine::Node* holder = slot->getParent()->getChildByTag(kCellTag)) {
                ui::setRetained(icon, LegionRewardIcon::create());
                if (icon != nullptr) {
                    icon->setContentSize(engine::Size(LegionRewardIcon::kSide, LegionRewardIcon::kSide));
                    holder->addChild(icon);
                    icon->setIsInList(false);
                }
            }
        }
        if (icon != nullptr) {
            // The loot entry stores a member id while icons work with list positions, so the id is
            // translated here. An ungiven entry gets -1, which later tells a drop that the item
            // came from the pool.
            icon->updateLayer(reward.allocated ? memberIndexOf(reward.memberId) : -1, reward.itemId);
        }
    }
}

LegionBaseReward* LegionRewardLayer::getRewardByItemId(int itemId) {
    const auto found = _rewardInfo.itemMap.find(static_cast<uint32_t>(itemId));
    // The pointer leads into the working copy, so changes through it are kept, but it must not be
    // held across updateLayer().
    return found != _rewardInfo.itemMap.end() ? &found->second : nullptr;
}

LegionRewardMem* LegionRewardLayer::memberAt(int index) {
    // The sign is tested before the cast, as -1 is the usual index for no member and would turn
    // into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= _rewardInfo.memberList.size()) {
        return nullptr;
    }
    return &_rewardInfo.memberList[static_cast<size_t>(index)];
}

int LegionRewardLayer::memberIndexOf(uint64_t memberId) const {
    for (size_t i = 0; i < _rewardInfo.memberList.size(); ++i) {
        if (_rewardInfo.memberList[i].memberId == memberId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void LegionRewardLayer::pickItemUp(LegionRewardIcon* icon, engine::Touch* touch) {
    // A second icon touched during a drag is ignored, so the first one stays the source.
    if (_isDragging || icon == nullptr || touch == nullptr) {
        return;
    }
    // Retained because a table reload or a recycled row could otherwise free the icon before the
    // drop.
    ui::setRetained(_pickedIcon, icon);
    _isDragging = true;
    _lastTouchPoint = touch->getLocation();
    if (_dragCell == nullptr) {
        return;
    }
    if (icon->getParent() != nullptr && _dragCell->getParent() != nullptr) {
        // The icon and the dragged picture have different parents, so the position goes through
        // world space.
        const engine::Vec2 world = icon->getParent()->convertToWorldSpace(icon->getPosition());
        _dragCell->setPosition(_dragCell->getParent()->convertToNodeSpace(world));
    }
    _dragCell->setVisible(true);
    if (const LegionBaseReward* base = icon->getBaseReward()) {
        _dragCell->updateCell(base->itemId, base->itemNum);
    }
}

void LegionRewardLayer::pickItemMove(engine::Touch* touch) {
    if (touch == nullptr) {
        return;
    }
    const engine::Vec2 at = touch->getLocation();
    if (_dragCell != nullptr) {
        const engine::Vec2 p = _dragCell->getPosition();
        // The picture moves by the finger's step and is not centred on it: a finger going from x
        // 100 to 112 shifts it by 12, which keeps the grip point.
        _dragCell->setPosition(engine::Vec2(p.x + at.x - _lastTouchPoint.x, p.y + at.y - _lastTouchPoint.y));
    }
    _lastTouchPoint = at;
}

void LegionRewardLayer::pickItemDown(engine::Touch* touch) {
    // A second finger's lift after the drag ended has nothing to drop.
    if (_pickedIcon == nullptr || touch == nullptr) {
        return;
    }
    LegionRewardIcon* picked = _pickedIcon;
    LegionRewardCell* target = nullptr;
    if (_tableView != nullptr) {
        // Rows live in the scrolled container, so the point is converted to its space; the panel's
        // own coordinates would pick the wrong row once the list has moved.
        const engine::Vec2 point = _tableView->getContainer()->convertToNodeSpace(touch->getLocation());
        const int index = _tableView->indexFromOffset(point);
        TRACE("touch table index:%d", index);
        if (index != -1) {
            // Only a row that currently has a cell can be a target; otherwise the drop counts as a
            // miss.
            if (engine::TableViewCell* cell = _tableView->cellAtIndex(static_cast<unsigned>(index))) {
                target = dynamic_cast<LegionRewardCell*>(cell->getChildByTag(kCellTag));
            }
        }
    }
    if (target != nullptr && target->checkAlloc(touch)) {
        // All three pointers are resolved before the exchange changes anything. For a pool icon
        // the first is null, meaning that no member gives the item up.
        exchangeAlloc(picked->getRewardMem(), target->getRewardMem(), picked->getBaseReward());
        picked->updateLayer1();
        target->updateLayer(target->getMemberIndex());
    } else {
        // Any other drop takes the item back from its member. An ungiven pool item dropped outside
        // a row simply stays in the pool.
        cancelAlloc(picked->getRewardMem(), picked->getBaseReward());
        picked->updateLayer1();
        if (_tableView != nullptr) {
            if (engine::TableViewCell* cell = _tableView->cellAtIndex(picked->getListIndex())) {
                if (auto* row = dynamic_cast<LegionRewardCell*>(cell->getChildByTag(kCellTag))) {
                    row->updateLayer();
                }
            }
        }
    }
    // Either branch may have changed allocated flags, so the pool's icons and slots are brought in
    // line with the entries.
    updateReward();
    _isDragging = false;
    if (_dragCell != nullptr) {
        _dragCell->setVisible(false);
    }
    // Released last, since picked is used up to this point; the null it leaves makes later lifts
    // return early.
    ui::releaseRetained(_pickedIcon);
}

void LegionRewardLayer::exchangeAlloc(LegionRewardMem* from, LegionRewardMem* to, LegionBaseReward* item) {
    // The target's old item is saved first, because the target is overwritten below and may be the
    // same member as the source.
    const uint32_t prevId = to != nullptr ? to->itemId : 0;
    const uint32_t prevNum = to != nullptr ? to->itemNum : 0;
    const uint32_t itemId = item != nullptr ? item->itemId : 0;
    const uint32_t itemNum = item != nullptr ? item->itemNum : 0;
    if (from != nullptr) {
        // The source receives the target's old item. If member 7 with item 101 drops on member 9
        // with 205, then 7 holds 205 and 9 holds 101. With an empty target, prevId is 0 and the
        // source becomes empty.
        from->itemId = prevId;
        from->itemNum = prevNum;
        from->allocated = prevId != 0;
    }
    if (prevId != 0) {
        if (LegionBaseReward* previous = getRewardByItemId(static_cast<int>(prevId))) {
            // The displaced entry follows its item: in that example 205 now names member 7. If the
            // drag came from the pool, from is null, so the entry gets member 0 and is free again.
            previous->memberId = from != nullptr ? from->memberId : 0;
            previous->allocated = previous->memberId != 0;
        }
    }
    if (to != nullptr) {
        to->itemId = itemId;
        to->itemNum = itemNum;
        to->allocated = true;
        if (item != nullptr) {
            item->memberId = to->memberId;
            item->allocated = true;
        }
    }
}

void LegionRewardLayer::cancelAlloc(LegionRewardMem* from, LegionBaseReward* item) {
    if (from != nullptr) {
        // The entry must be looked up before the member's item id is cleared, or it could no
        // longer be found and would stay marked as given.
        if (LegionBaseReward* held = getRewardByItemId(static_cast<int>(from->itemId))) {
            held->allocated = false;
            held->memberId = 0;
        }
        from->itemNum = 0;
        from->itemId = 0;
        from->allocated = false;
    }
    if (item != nullptr) {
        item->memberId = 0;
        item->allocated = false;
    }
}

void LegionRewardLayer::allocItem() {
    union_fb::union_copy_share share;
    share.set_id(_rewardInfo.instanceId);
    for (const auto& [id, reward] : _rewardInfo.itemMap) {
        // Only new assignments are sent. With three entries, one already shared, one given and one
        // free, the message carries just the given one.
        if (reward.allocated && !reward.shared) {
            union_fb::union_copy_share_info* info = share.add_infos();
            info->set_user_id(reward.memberId);
            info->set_baseid(reward.itemId);
            info->set_num(reward.itemNum);
        }
    }
    // The working copy is not marked as shared here; that state arrives with the reload after
    // rewardShared.
    CmdHandler::instance()->send_protomsg(share);
}

void LegionRewardLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node yields tag 0, which does nothing. Tag 1 sends and leaves
    // the panel open.
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == 1) {
        allocItem();
    } else if (tag == 2 || tag == 3) {
        GuiManager::instance()->popPanel(this);
    }
}

engine::Size LegionRewardLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned LegionRewardLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(_rewardInfo.memberList.size());
}

engine::TableViewCell* LegionRewardLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (LegionRewardCell* row = ZovGuiManager::createPanelOnly<LegionRewardCell>()) {
            row->setListIndex(idx);
            cell->addChild(row, 0, kCellTag);
        }
    }
    auto* row = dynamic_cast<LegionRewardCell*>(cell->getChildByTag(kCellTag));
    if (row != nullptr && idx < _rewardInfo.memberList.size()) {
        // The index is set before the fill, because the first fill creates the icon with it. A
        // reused row needs the new one too: pickItemDown uses it to find the row to redraw.
        row->setListIndex(idx);
        row->updateLayer(static_cast<int>(idx));
    }
    return cell;
}

// Tapping a row does nothing; items are moved only by the drags that start on the icons.
void LegionRewardLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}
