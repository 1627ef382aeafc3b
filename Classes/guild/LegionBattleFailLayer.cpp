/*
 * Opens the defeat panel on the top layer and binds its layout nodes to label and icon fields
 * inherited through LegionResultLayer<4>; the inherited updateLayer then fills them from the
 * battle record.
 */
#include "LegionBattleFailLayer.h"

#include "LegionBattleEnd.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

LegionBattleFailLayer* LegionBattleFailLayer::showLegionBattleFailLayer(const stLegionBattleEnd& record) {
    auto* layer = dynamic_cast<LegionBattleFailLayer*>(guild::legionend::openOnTopLayer(msClassTypeName));
    // A panel that could not be opened, or is of another class, skips the fill and reaches the
    // caller as null.
    if (layer != nullptr) {
        layer->updateLayer(record);
    }
    return layer;
}

LegionBattleFailLayer::LegionBattleFailLayer()
    : _members{
          "legionbattlefaillayer",
          {ZOV_MEMBER("demageLabel", _demageLabel), ZOV_MEMBER("procentBefore", _before),
           ZOV_MEMBER("procentAfter", _after), ZOV_MEMBER("item1", _items[0]), ZOV_MEMBER("item2", _items[1]),
           ZOV_MEMBER("item3", _items[2]), ZOV_MEMBER("item4", _items[3])}} {}

bool LegionBattleFailLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
