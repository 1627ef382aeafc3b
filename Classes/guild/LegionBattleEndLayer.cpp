/*
 * Opens and fills the result panels shown over a guild-dungeon battle. showLegionBattleEndLayer
 * gets its panel from openOnTopLayer, then updateLayer writes the damage and percentages and hands
 * the items to fillItems. The class template carries the behaviour for panels with 4 or 8 reward
 * slots, while a concrete panel binds its layout's names to the inherited fields. The layout must
 * be bound before filling, since labels and holders still null are skipped.
 */
#include "LegionBattleEndLayer.h"

#include <cstdio>

#include "BattleControl.h"
#include "BattleEndCell.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "LegionBattleEnd.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace guild::legionend {

Panel* openOnTopLayer(const std::string& name) {
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(name);
    if (panel == nullptr) {
        return nullptr;
    }
    engine::Node* top = gui->getTopUILayer();
    // A panel that already has a parent is left where it is. Without a top layer the panel is
    // returned unplaced, so a non-null result does not prove it is on screen.
    if (panel->getParent() == nullptr && top != nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
        top->addChild(panel);
    }
    return panel;
}

// Both arrays must hold at least `slots` entries. One index walks items and slots together: 3
// items fill slots 0 to 2, and of 10 items with 8 slots the two highest ids are not shown.
void fillItems(const std::map<uint32_t, uint32_t>& items, engine::Sprite* const* holders,
               BattleEndCell** cells, size_t slots) {
    size_t i = 0;
    for (auto item = items.begin(); item != items.end() && i < slots; ++item, ++i) {
        // A cell is made on first use and kept in the caller's array, so filling again updates it
        // instead of stacking a second one on the holder. A null holder gets no cell, yet its slot
        // still uses up an item.
        if (cells[i] == nullptr && holders[i] != nullptr) {
            cells[i] = ZovGuiManager::createPanelOnly<BattleEndCell>();
            if (cells[i] != nullptr) {
                holders[i]->addChild(cells[i]);
            }
        }
        if (cells[i] != nullptr) {
            cells[i]->updateCell(item->first, item->second);
        }
    }
}

std::string percentText(uint32_t percent) {
    char buffer[1024];
    // The doubled sign prints one literal percent sign: 37 becomes "37%".
    std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(percent));
    return buffer;
}

void leaveToGuild() {
    BattleControl::instance()->exitToLegionSence();
}

}  // namespace guild::legionend

namespace guild {

template <size_t Slots>
void LegionResultLayer<Slots>::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

// Gives back the normal touch mode taken over in onEnter, before the base class leaves the stage.
template <size_t Slots>
void LegionResultLayer<Slots>::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

template <size_t Slots>
engine::ControlHandler LegionResultLayer<Slots>::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    // Other selectors, or another target, are left to the base class.
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionResultLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Safe to repeat on an open panel: texts are overwritten and existing cells reused.
template <size_t Slots>
void LegionResultLayer<Slots>::updateLayer(const stLegionBattleEnd& record) {
    setText(_demageLabel, std::to_string(record.damage));
    setText(_before, legionend::percentText(record.oldPercent));
    setText(_after, legionend::percentText(record.newPercent));
    legionend::fillItems(record.items, _items.data(), _cells.data(), kSlots);
}

template <size_t Slots>
void LegionResultLayer<Slots>::buttonCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    legionend::leaveToGuild();
}

// The member bodies live in this source file and the header declares these two sizes extern, so
// they must be instantiated here. Another slot count needs its own line, or its users fail to
// link.
template class LegionResultLayer<4>;
template class LegionResultLayer<8>;

}  // namespace guild

LegionBattleEndLayer* LegionBattleEndLayer::showLegionBattleEndLayer(const stLegionBattleEnd& record) {
    // The cast turns both a failed creation and a panel of another class into null, which is
    // returned without filling.
    auto* layer = dynamic_cast<LegionBattleEndLayer*>(guild::legionend::openOnTopLayer(msClassTypeName));
    if (layer != nullptr) {
        layer->updateLayer(record);
    }
    return layer;
}

// Layout names count from 1 and the array from 0, so "item1" is slot 0 and receives the lowest
// item id.
LegionBattleEndLayer::LegionBattleEndLayer()
    : _members{
          "legionbattleendlayer",
          {ZOV_MEMBER("demageLabel", _demageLabel), ZOV_MEMBER("completeBefore", _before),
           ZOV_MEMBER("completeAfter", _after), ZOV_MEMBER("item1", _items[0]),
           ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2]), ZOV_MEMBER("item4", _items[3]),
           ZOV_MEMBER("item5", _items[4]), ZOV_MEMBER("item6", _items[5]), ZOV_MEMBER("item7", _items[6]),
           ZOV_MEMBER("item8", _items[7])}} {}

bool LegionBattleEndLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
