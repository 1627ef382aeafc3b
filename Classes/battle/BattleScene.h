#pragma once
// The battle's view: the units on the map, the skill areas and the HUD layer.
// Least form: it holds its HUD and the units the battle hands it; the skill
// areas and the rest of the view grow with the battle screen.
#include <map>

#include "BaseUnit.h"
#include "BattleSceneLayer.h"
#include "engine/nodes/Layer.h"

// The battle map with its units.
class BattleScene : public engine::Layer {
  public:
    // A new view over the HUD given (retained as a child), or over a new one.
    static BattleScene* create(BattleSceneLayer* hud = nullptr);
    ~BattleScene() override;

    BattleSceneLayer* getUiLayer() const { return _uiLayer; }
    // The unit of an id, or null.
    BaseUnit* getBaseUnitByID(uint32_t id) const;
    // Puts a unit on the map under its unit id.
    void addBaseUnit(BaseUnit* unit);
    virtual void hidenSkillAreaAndCleanUp(bool /*flag*/) {}

    bool init() override;

  protected:
    explicit BattleScene(BattleSceneLayer* hud = nullptr) : _uiLayer(hud) {}

  private:
    BattleSceneLayer* _uiLayer = nullptr;  // a child
    std::map<uint32_t, BaseUnit*> _units;  // retained, and children
};
