/*
 * Fills one member row of the loot distribution and decides whether a dragged item may land on it.
 * The row stores only an index and asks the open LegionRewardLayer for the member each time, so it
 * sees the panel's current working copy. Its icon is built on the first fill and then reused while
 * the table recycles the row.
 */
#include "LegionRewardCell.h"

#include "GuildUi.h"
#include "LegionData.h"
#include "LegionRewardIcon.h"
#include "LegionRewardLayer.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"

LegionRewardCell::LegionRewardCell()
    : _members{"legionrewardcell",
               {ZOV_MEMBER("awardNode", _awardNode), ZOV_MEMBER("nameLabel", _nameLabel),
                ZOV_MEMBER("demageLabel", _demageLabel), ZOV_MEMBER("activeNum", _activeNum)}} {}

LegionRewardCell::~LegionRewardCell() {
    ui::releaseRetained(_rewardIcon);
}

bool LegionRewardCell::ccTouchBegan(engine::Touch* /*touch*/) {
    // Declining the touch leaves it to the icon, which can start a drag, and to the table, which
    // scrolls.
    return false;
}

bool LegionRewardCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

LegionRewardMem* LegionRewardCell::getRewardMem() const {
    LegionRewardLayer* panel = ZovGuiManager::getPanel<LegionRewardLayer>();
    // Null when no distribution panel is open or the index is out of range, as with the initial
    // -1. Do not keep the pointer across a refill of the panel, which replaces the member list.
    return panel != nullptr ? panel->memberAt(_memberIndex) : nullptr;
}

void LegionRewardCell::setListIndex(unsigned index) {
    // The index is stored even before the icon exists; updateLayer() hands it over when it creates
    // the icon.
    _listIndex = index;
    if (_rewardIcon != nullptr) {
        _rewardIcon->setListIndex(index);
    }
}

void LegionRewardCell::updateLayer(int memberIndex) {
    _memberIndex = memberIndex;
    updateLayer();
}

void LegionRewardCell::updateLayer() {
    const LegionRewardMem* member = getRewardMem();
    if (member != nullptr) {
        guild::setText(_nameLabel, member->name);
        guild::setText(_demageLabel, std::to_string(member->damage));
        guild::setText(_activeNum, std::to_string(member->activeValue));
    }
    if (_rewardIcon == nullptr && _awardNode != nullptr) {
        ui::setRetained(_rewardIcon, LegionRewardIcon::create());
        if (_rewardIcon != nullptr) {
            // The list flag has to be set before the icon's first updateLayer, which chooses
            // between member and pool drawing by it.
            _rewardIcon->setIsInList(true);
            _rewardIcon->setListIndex(_listIndex);
            _rewardIcon->setPosition(engine::Vec2(-39.0f, -39.0f));
            _rewardIcon->setContentSize(engine::Size(LegionRewardIcon::kSide, LegionRewardIcon::kSide));
            _awardNode->addChild(_rewardIcon);
        }
    }
    if (_rewardIcon == nullptr) {
        return;
    }
    uint32_t item = 0;
    LegionRewardLayer* panel = ZovGuiManager::getPanel<LegionRewardLayer>();
    if (member != nullptr && member->itemId != 0 && panel != nullptr &&
        panel->getRewardByItemId(static_cast<int>(member->itemId)) != nullptr) {
        item = member->itemId;
    }
    // Without a member the icon gets index -1 and hides its picture, so a recycled row does not go
    // on showing an earlier member's item.
    _rewardIcon->updateLayer(member != nullptr ? _memberIndex : -1, item);
}

bool LegionRewardCell::checkAlloc(engine::Touch* touch) const {
    if (_rewardIcon == nullptr || touch == nullptr || !_rewardIcon->contains(touch->getLocation())) {
        return false;
    }
    const LegionRewardMem* member = getRewardMem();
    // A row that already holds an unsent item still accepts the drop; the panel's exchangeAlloc
    // then moves the old item to where the dragged one came from.
    return member != nullptr && !member->shared;
}
