#pragma once
// Recording stand-ins of the battle's views: each keeps, in order, the calls
// the battle, the scripts' facade and the battle scene make on it, and then
// does what the view itself does. The HUD and the skill cell are panels: a
// test registers RecordingHud under the HUD's type name
// (`ZovTest::addRecording`) so that the scene's map load builds it.
#include <string>
#include <vector>

#include "BaseUnit.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "engine/core/Geometry.h"
#include "support/PanelRecorders.h"

namespace BattleTest {

struct RecordingSkillCell : BattleSkillCell {
    void setPower(int energy, int kind) override {
        calls.push_back("setPower " + std::to_string(energy) + " " + std::to_string(kind));
    }
    std::vector<std::string> calls;
};

struct RecordingHud : BattleSceneLayer {
    void updateBattle() override { calls.push_back("updateBattle"); }
    void updateSkill(bool player) override { calls.push_back(player ? "updateSkill 1" : "updateSkill 0"); }
    void setAutoFight(bool on, bool second) override {
        calls.push_back(std::string("setAutoFight ") + (on ? "1" : "0") + (second ? " 1" : " 0"));
    }
    void ScreenPos(int offsetY) override { calls.push_back("ScreenPos " + std::to_string(offsetY)); }
    void updatePickItem() override { calls.push_back("updatePickItem"); }
    std::vector<std::string> calls;
};

// A battle scene that keeps the skill-area clean-ups it was asked for.
class RecordingCleanUpScene : public BattleScene {
  public:
    static RecordingCleanUpScene* make() {
        auto* scene = new RecordingCleanUpScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void hidenSkillAreaAndCleanUp(bool clearWarnings) override {
        calls.push_back(clearWarnings ? "hidenSkillAreaAndCleanUp 1" : "hidenSkillAreaAndCleanUp 0");
        BattleScene::hidenSkillAreaAndCleanUp(clearWarnings);
    }
    std::vector<std::string> calls;

  private:
    RecordingCleanUpScene() = default;
};

// A hero that keeps the points it was asked to walk to, then drops there as
// a hero does.
class RecordingPlayerUnit : public PlayerUnit {
  public:
    static RecordingPlayerUnit* make(int baseUnitId, int unitId) {
        auto* unit = new RecordingPlayerUnit();
        if (!unit->initBaseUnit(baseUnitId, kPlayerKind)) {
            delete unit;
            return nullptr;
        }
        unit->setUnitId(unitId);
        unit->setTag(unitId);
        unit->autorelease();
        return unit;
    }
    void moveToPosAI(const engine::Vec2& point) override {
        moves.push_back(point);
        PlayerUnit::moveToPosAI(point);
    }
    std::vector<engine::Vec2> moves;

  private:
    RecordingPlayerUnit() = default;
};

}  // namespace BattleTest
