#pragma once
// What the battle's view asks of the areas above it: the panels of other
// features it opens or fills by their own calls, and the shell's sound and
// flags. The battle sits below those areas, so it holds one interface whose
// base methods answer the defaults given here; the shell implements it and
// installs it at start-up (`BattleControl::setServices`), tests install their
// own. Main thread only.
namespace battle {

class BattleViewServices {
  public:
    virtual ~BattleViewServices() = default;

    // Opens the guild-dungeon screen (`LegionBattleLayer::showLegionBattleLayer`)
    // once a guild battle has been left for the guild scene. Default: nothing.
    virtual void showLegionBattleLayer() {}
    // The sound id of a unit's death voice, by its `unitdata` id
    // (`Audiomanager::getDeathVoiceId`); 0 for none. Default: 0.
    virtual int getDeathVoiceId(int /*baseUnitId*/) { return 0; }
};

}  // namespace battle
