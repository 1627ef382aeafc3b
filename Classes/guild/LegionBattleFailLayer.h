#pragma once
// The defeat panel of a guild-dungeon stage (layout "GuildFB_BattleFailed"):
// the damage dealt, the stage's clearance before and after, and up to four
// won items, lowest ids first. It opens over the battle on the top UI layer;
// its button leaves the battle for the guild-dungeon screen. On screen it
// takes every touch.
#include <string>

#include "LegionBattleEndLayer.h"
#include "PanelBinding.h"

class LegionBattleFailLayer : public guild::LegionResultLayer<4> {
    ZOV_PANEL(LegionBattleFailLayer, guild::LegionResultLayer<4>)

  public:
    static LegionBattleFailLayer* showLegionBattleFailLayer(const stLegionBattleEnd& record);

    LegionBattleFailLayer();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    ui::PanelBinding _members;
};
