#pragma once
// The battle's view: the units on the map, the skill areas and the HUD layer.
// Least form: it holds the units the battle hands it and records the calls
// made to it, in order; the view grows with the battle screen.
#include <map>
#include <string>
#include <vector>

#include "BaseUnit.h"
#include "BattleSceneLayer.h"
#include "engine/nodes/Layer.h"

// The battle map with its units.
class BattleScene : public engine::Layer, public battle::CallRecord {
  public:
    static BattleScene* create();
    ~BattleScene() override;

    BattleSceneLayer* getUiLayer() const { return _uiLayer; }
    // The unit of an id, or null.
    BaseUnit* getBaseUnitByID(uint32_t id) const;
    // Puts a unit on the map under its unit id.
    void addBaseUnit(BaseUnit* unit);
    void hidenSkillAreaAndCleanUp(bool flag) {
        record(flag ? "hidenSkillAreaAndCleanUp 1" : "hidenSkillAreaAndCleanUp 0");
    }

    bool init() override;

  private:
    BattleSceneLayer* _uiLayer = nullptr;  // a child
    std::map<uint32_t, BaseUnit*> _units;  // retained, and children
};
