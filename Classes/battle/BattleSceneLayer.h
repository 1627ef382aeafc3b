#pragma once
// The battle's HUD over the map and a hero's skill button on it, panel
// classes of the battle. Least forms: they hold what the battle hands them and
// record the calls made to them, in order; the HUD grows with the battle screen.
#include <map>
#include <string>
#include <vector>

#include "CCBIPanel.h"

namespace battle {

// Keeps the calls made to a least view.
class CallRecord {
  public:
    const std::vector<std::string>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

  protected:
    void record(const std::string& call) { _calls.push_back(call); }

  private:
    std::vector<std::string> _calls;
};

}  // namespace battle

// A hero's skill button on the HUD.
class BattleSkillCell : public CCBIPanel, public battle::CallRecord {
    ZOV_PANEL(BattleSkillCell, CCBIPanel)

  public:
    void setPower(int energy, int kind) {
        record("setPower " + std::to_string(energy) + " " + std::to_string(kind));
    }
};

// The HUD over the battle map.
class BattleSceneLayer : public CCBIPanel, public battle::CallRecord {
    ZOV_PANEL(BattleSceneLayer, CCBIPanel)

  public:
    ~BattleSceneLayer() override;

    void updateBattle() { record("updateBattle"); }
    void updateSkill(bool player) { record(player ? "updateSkill 1" : "updateSkill 0"); }
    void setAutoFight(bool on, bool second) {
        record(std::string("setAutoFight ") + (on ? "1" : "0") + (second ? " 1" : " 0"));
    }
    // The hero's skill cell, or null.
    BattleSkillCell* getSkillCellByHeroID(int heroId) const;
    // Gives a hero its cell (retained).
    void addSkillCell(int heroId, BattleSkillCell* cell);

  private:
    std::map<int, BattleSkillCell*> _cells;
};
