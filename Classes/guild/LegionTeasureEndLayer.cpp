/*
 * Shows the items of a finished battle in the numbered item slots of a layout. The static show
 * method opens the panel and hands the record straight to updateLayer, which leaves the filling to
 * a helper in guild::legionend. The confirm button calls leaveToGuild from the same namespace, so
 * the way out is not decided here.
 */
#include "LegionTeasureEndLayer.h"

#include "BattleEndCell.h"
#include "LegionBattleEnd.h"
#include "LegionBattleEndLayer.h"
#include "engine/sprites/Sprite.h"

LegionTeasureEndLayer* LegionTeasureEndLayer::showLegionTeasureEndLayer(const stLegionBattleEnd& record) {
    auto* layer = dynamic_cast<LegionTeasureEndLayer*>(guild::legionend::openOnTopLayer(msClassTypeName));
    if (layer != nullptr) {
        layer->updateLayer(record);
    }
    return layer;
}

// The layout counts from 1 and the array from 0: "item1" lands in _items[0] and "item8" in
// _items[7].
LegionTeasureEndLayer::LegionTeasureEndLayer()
    : _members{
          "legionteasureendlayer",
          {ZOV_MEMBER("item1", _items[0]), ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2]),
           ZOV_MEMBER("item4", _items[3]), ZOV_MEMBER("item5", _items[4]), ZOV_MEMBER("item6", _items[5]),
           ZOV_MEMBER("item7", _items[6]), ZOV_MEMBER("item8", _items[7])}} {}

void LegionTeasureEndLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionTeasureEndLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionTeasureEndLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionTeasureEndLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                            const std::string& selectorName) {
    if (target == this && selectorName == "_confirm_btn_callback") {
        return engine::controlHandler(this, &LegionTeasureEndLayer::confirmCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The helper gets bare pointers and a single count, so _items and _cells must each hold at least
// kSlots entries.
void LegionTeasureEndLayer::updateLayer(const stLegionBattleEnd& record) {
    guild::legionend::fillItems(record.items, _items.data(), _cells.data(), kSlots);
}

void LegionTeasureEndLayer::confirmCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    guild::legionend::leaveToGuild();
}
