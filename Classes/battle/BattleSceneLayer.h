#pragma once
// The battle's HUD over the map and a hero's skill button on it, panel
// classes of the battle. Least forms: the HUD holds the skill cells the
// battle hands it; the operations the battle and the scripts call have empty
// bodies until the HUD grows with the battle screen.
#include <map>

#include "CCBIPanel.h"

struct stEnergyUpdate;

// A hero's skill button on the HUD.
class BattleSkillCell : public CCBIPanel {
    ZOV_PANEL(BattleSkillCell, CCBIPanel)

  public:
    virtual void setPower(int /*energy*/, int /*kind*/) {}
};

// The HUD over the battle map.
class BattleSceneLayer : public CCBIPanel {
    ZOV_PANEL(BattleSceneLayer, CCBIPanel)

  public:
    ~BattleSceneLayer() override;

    virtual void updateBattle() {}
    virtual void updateSkill(bool /*player*/) {}
    virtual void setAutoFight(bool /*on*/, bool /*second*/) {}
    // The screen's offset above the field's 1136-point layout (the battle
    // scene tells it once it is placed).
    virtual void ScreenPos(int /*offsetY*/) {}
    // One more item picked up.
    virtual void updatePickItem() {}
    // The battle's figures changed (true: an area's start).
    virtual void notifyUpdateBattleLayer(bool /*areaStart*/) {}
    // The energy display back to its start, and a unit's new energy.
    virtual void resetPower() {}
    virtual void updatePower(const stEnergyUpdate& /*record*/) {}
    // The arena's round count changed.
    virtual void notifyPvpRoundUpdate() {}
    // The treasure battle's countdown starts.
    virtual void startTreaTime() {}
    // The hero's skill cell, or null.
    BattleSkillCell* getSkillCellByHeroID(int heroId) const;
    // Gives a hero its cell (retained).
    void addSkillCell(int heroId, BattleSkillCell* cell);

  private:
    std::map<int, BattleSkillCell*> _cells;
};
