#pragma once
// The defeat panel of a guild-dungeon stage (layout "GuildFB_BattleFailed"):
// the damage dealt, the stage's clearance before and after, and up to four
// won items, lowest ids first. It opens over the battle on the top UI layer;
// its button leaves the battle for the guild-dungeon screen. On screen it
// takes every touch.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class BattleEndCell;
class stLegionBattleEnd;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class LegionBattleFailLayer : public CCBIPanel {
    ZOV_PANEL(LegionBattleFailLayer, CCBIPanel)

  public:
    static constexpr size_t kSlots = 4;

    static LegionBattleFailLayer* showLegionBattleFailLayer(const stLegionBattleEnd& record);

    LegionBattleFailLayer();
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(const stLegionBattleEnd& record);
    void buttonCallBack(engine::Ref* sender, unsigned event);
    BattleEndCell* getCell(size_t i) const { return i < kSlots ? _cells[i] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _demageLabel = nullptr;
    engine::LabelTTF* _procentBefore = nullptr;
    engine::LabelTTF* _procentAfter = nullptr;
    std::array<engine::Sprite*, kSlots> _items{};
    ui::PanelBinding _members;
    std::array<BattleEndCell*, kSlots> _cells{};
};
