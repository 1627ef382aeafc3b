#include "LegionBattleFailLayer.h"

#include "BattleEndCell.h"
#include "GuildUi.h"
#include "LegionBattleEnd.h"
#include "LegionBattleEndLayer.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

LegionBattleFailLayer* LegionBattleFailLayer::showLegionBattleFailLayer(const stLegionBattleEnd& record) {
    auto* layer = dynamic_cast<LegionBattleFailLayer*>(guild::legionend::openOnTopLayer(msClassTypeName));
    if (layer != nullptr) {
        layer->updateLayer(record);
    }
    return layer;
}

LegionBattleFailLayer::LegionBattleFailLayer()
    : _members{
          "legionbattlefaillayer",
          {ZOV_MEMBER("demageLabel", _demageLabel), ZOV_MEMBER("procentBefore", _procentBefore),
           ZOV_MEMBER("procentAfter", _procentAfter), ZOV_MEMBER("item1", _items[0]),
           ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2]), ZOV_MEMBER("item4", _items[3])}} {}

void LegionBattleFailLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionBattleFailLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionBattleFailLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionBattleFailLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                            const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionBattleFailLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionBattleFailLayer::updateLayer(const stLegionBattleEnd& record) {
    guild::setText(_demageLabel, std::to_string(record.damage));
    guild::setText(_procentBefore, guild::legionend::percentText(record.oldPercent));
    guild::setText(_procentAfter, guild::legionend::percentText(record.newPercent));
    guild::legionend::fillItems(record.items, _items.data(), _cells.data(), kSlots);
}

void LegionBattleFailLayer::buttonCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    guild::legionend::leaveToGuild();
}
