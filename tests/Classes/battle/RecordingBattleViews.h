#pragma once
// Recording stand-ins of the battle's least view: each notes the calls the
// facade and the battle make on it, in order. The tests build them
// themselves and hand them to the battle (BattleControl::setBattleScene).
#include <string>
#include <vector>

#include "BaseUnit.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "support/PanelRecorders.h"

namespace BattleTest {

struct RecordingBattleSkillCell : BattleSkillCell, ZovTest::CallLog {
    void setPower(int energy, int kind) override {
        record("setPower " + std::to_string(energy) + " " + std::to_string(kind));
    }
};

struct RecordingBattleSceneLayer : BattleSceneLayer, ZovTest::CallLog {
    void updateBattle() override { record("updateBattle"); }
    void updateSkill(bool player) override { record(player ? "updateSkill 1" : "updateSkill 0"); }
    void setAutoFight(bool on, bool second) override {
        record(std::string("setAutoFight ") + (on ? "1" : "0") + (second ? " 1" : " 0"));
    }
};

struct RecordingBattleScene : BattleScene, ZovTest::CallLog {
    explicit RecordingBattleScene(BattleSceneLayer* hud) : BattleScene(hud) {}
    // A view over a recording HUD.
    static RecordingBattleScene* create() {
        return ZovTest::make<RecordingBattleScene>(
            static_cast<BattleSceneLayer*>(ZovTest::make<RecordingBattleSceneLayer>()));
    }
    void hidenSkillAreaAndCleanUp(bool flag) override {
        record(flag ? "hidenSkillAreaAndCleanUp 1" : "hidenSkillAreaAndCleanUp 0");
    }
    RecordingBattleSceneLayer* hud() const { return dynamic_cast<RecordingBattleSceneLayer*>(getUiLayer()); }
};

// A unit: the points it was asked to walk to, in order.
struct RecordingBaseUnit : BaseUnit {
    RecordingBaseUnit(int baseUnitId, int unitId, int unitType) : BaseUnit(baseUnitId, unitId, unitType) {}
    void moveToPosAI(const engine::Vec2& point) override { moves.push_back(point); }
    std::vector<engine::Vec2> moves;
};

struct RecordingBossUnit : BossUnit {
    RecordingBossUnit(int baseUnitId, int unitId) : BossUnit(baseUnitId, unitId) {}
    void warningSkill() override { ++warnings; }
    void hideWarning() override { ++hides; }
    int warnings = 0;
    int hides = 0;
};

// A hero of the player's side: its moves noted, then dropped as the hero drops them.
struct RecordingPlayerUnit : PlayerUnit {
    RecordingPlayerUnit(int baseUnitId, int unitId) : PlayerUnit(baseUnitId, unitId) {}
    void moveToPosAI(const engine::Vec2& point) override {
        moves.push_back(point);
        PlayerUnit::moveToPosAI(point);
    }
    std::vector<engine::Vec2> moves;
};

}  // namespace BattleTest
