/*
 * Opens the panel through the shared top-layer helper and fills it from a battle-end record. Cells
 * are made at the first fill that finds their holder in the scene, then kept and reused by later
 * fills. The touch lock follows the panel's time on stage, set in onEnter and lifted in onExit.
 */
#include "LegionTreasurefailLayer.h"

#include "BattleEndCell.h"
#include "LegionBattleEnd.h"
#include "LegionBattleEndLayer.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"

LegionTreasurefailLayer* LegionTreasurefailLayer::showLegionTreasurefailLayer(
    const stLegionBattleEnd& record) {
    // The cast gives null when the helper returns nothing or a panel of another type; the record
    // is then not drawn and the caller gets null.
    auto* layer = dynamic_cast<LegionTreasurefailLayer*>(guild::legionend::openOnTopLayer(msClassTypeName));
    if (layer != nullptr) {
        layer->updateLayer(record);
    }
    return layer;
}

LegionTreasurefailLayer::LegionTreasurefailLayer()
    : _members{
          "legiontreasurefaillayer",
          {ZOV_MEMBER("item1", _items[0]), ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2]),
           ZOV_MEMBER("item4", _items[3]), ZOV_MEMBER("item5", _items[4]), ZOV_MEMBER("item6", _items[5]),
           ZOV_MEMBER("item7", _items[6]), ZOV_MEMBER("item8", _items[7])}} {}

LegionTreasurefailLayer::~LegionTreasurefailLayer() {
    // The panel holds its own reference to each cell besides the parent's, so it has to give that
    // one back here.
    for (BattleEndCell*& cell : _cells) {
        ui::releaseRetained(cell);
    }
}

void LegionTreasurefailLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionTreasurefailLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionTreasurefailLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionTreasurefailLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionTreasurefailLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionTreasurefailLayer::updateLayer(const stLegionBattleEnd& record) {
    auto item = record.items.begin();
    for (size_t i = 0; i < kSlots; ++i) {
        engine::Sprite* holder = _items[i];
        if (_cells[i] == nullptr && holder != nullptr && holder->getParent() != nullptr) {
            ui::setRetained(_cells[i], ZovGuiManager::createPanelOnly<BattleEndCell>());
            if (_cells[i] != nullptr) {
                // The cell becomes a sibling of its holder, so both positions share one coordinate
                // space. Half the holder's size is added to reach its middle: a holder at (100,
                // 40) sized 80 by 60 puts the cell at (140, 70).
                const engine::Size size = holder->getContentSize();
                _cells[i]->setPosition(holder->getPosition() +
                                       engine::Vec2(size.width / 2.0f, size.height / 2.0f));
                holder->getParent()->addChild(_cells[i]);
            }
        }
        if (item != record.items.end()) {
            if (_cells[i] != nullptr) {
                _cells[i]->updateCell(item->first, item->second);
            }
            // The iterator moves on even when this slot has no cell, so item i stays with slot i.
            // Items past the eighth are not shown.
            ++item;
        }
    }
}

void LegionTreasurefailLayer::buttonCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    guild::legionend::leaveToGuild();
}
