#pragma once
// Recording stand-ins of the battle's views: each notes what the battle, its
// action queue and the scripting facade ask of it, in order, through the
// shared CallLog (typed members where a test compares what it was handed).
// The tests build them and put them where the battle looks for them: the
// scene on the controller (BattleControl::setBattleScene), the units on its
// unit layer, the HUD on its HUD layer. The unit stand-ins need no body
// layout: they are made without a body.
#include <cstdio>
#include <string>
#include <vector>

#include "ActionRecords.h"
#include "BaseUnit.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "support/PanelRecorders.h"

namespace BattleTest {

// A unit view of the kind given, made as BaseUnit::create makes one (the
// unit id also its tag): autoreleased; null when it cannot be set up.
template <class R>
R* makeUnit(int baseUnitId, int unitId, int kind) {
    auto* unit = new R();
    if (!unit->initBaseUnit(baseUnitId, kind)) {
        delete unit;
        return nullptr;
    }
    unit->setUnitId(unitId);
    unit->setTag(unitId);
    unit->autorelease();
    return unit;
}

// A unit view: what the battle's steps ask of it.
struct RecordingUnit : BaseUnit, ZovTest::CallLog {
    using BaseUnit::hurt;
    float jump() override { return note("jump"); }
    void showAttack(uint32_t attack) override { note("showAttack " + std::to_string(attack)); }
    float attack(int direction) override { return note("attack " + std::to_string(direction)); }
    float hurt() override { return note("hurt"); }
    void demage(const stAttackSingleData& strike) override {
        note("demage " + std::to_string(strike.m_hurtValue));
    }
    void setUnitBlood(uint32_t hp) override { note("setUnitBlood " + std::to_string(hp)); }
    void showAttackLight() override { note("showAttackLight"); }
    void showAttackRatio(uint32_t oldValue, uint32_t newValue, float ratio) override {
        note("showAttackRatio " + std::to_string(oldValue) + " " + std::to_string(newValue) + " " +
             text(ratio));
    }
    void hideAttackRatio() override { note("hideAttackRatio"); }
    void showRatio(float ratio) override { note("showRatio " + text(ratio)); }
    void hideRatio() override { note("hideRatio"); }
    void showMultipleCombo(uint32_t totalTimes, uint32_t hitCount) override {
        note("showMultipleCombo " + std::to_string(totalTimes) + " " + std::to_string(hitCount));
    }
    void death(bool flyAway, const engine::Vec2& direction) override {
        note(std::string("death ") + (flyAway ? "1 " : "0 ") + text(direction.x) + " " + text(direction.y));
    }
    void hideFire() override { note("hideFire"); }
    void bodyScaleNormal() override { note("bodyScaleNormal"); }
    void reduceBuffRound() override { note("reduceBuffRound"); }
    void initBloodBar() override { note("initBloodBar"); }
    void setArrowVisible(bool visible) override { note(visible ? "setArrowVisible 1" : "setArrowVisible 0"); }
    void lockTarget() override { note("lockTarget"); }
    void stopLockTarget() override { note("stopLockTarget"); }
    void showExchangeIcon(int feature) override { note("showExchangeIcon " + std::to_string(feature)); }
    void hidenExchangeIcon() override { note("hidenExchangeIcon"); }
    void setArrowDir(int scope, bool animated) override {
        note("setArrowDir " + std::to_string(scope) + (animated ? " 1" : " 0"));
    }
    void moveToPos(const engine::Vec2& point) override {
        note("moveToPos " + text(point.x) + " " + text(point.y));
    }

  protected:
    bool initBody() override { return true; }

  private:
    float note(const std::string& call) {
        record(call);
        return 0.0f;
    }
    static std::string text(float value) {
        char out[32];
        std::snprintf(out, sizeof(out), "%g", value);
        return out;
    }
};

// A boss: its skill warnings.
struct RecordingBossUnit : BossUnit, ZovTest::CallLog {
    void warningSkill() override { record("warningSkill"); }
    void hideWarning() override { record("hideWarning"); }

  protected:
    bool initBody() override { return true; }
};

// A hero of the player's side: the points it was asked to walk to, in
// order, each then dropped as the hero drops it.
struct RecordingPlayerUnit : PlayerUnit {
    void moveToPosAI(const engine::Vec2& point) override {
        moves.push_back(point);
        PlayerUnit::moveToPosAI(point);
    }
    std::vector<engine::Vec2> moves;

  protected:
    bool initBody() override { return true; }
};

// The battle scene: which of its sequences were asked for.
struct RecordingScene : BattleScene, ZovTest::CallLog {
    void clearGameScene() override { record("clearGameScene"); }
    void gameStart() override { record("gameStart"); }
    void treaGameStart() override { record("treaGameStart"); }
    void gameWin() override { record("gameWin"); }
    void gameLost() override { record("gameLost"); }
    void reliveUnit() override { record("reliveUnit"); }
    void EnemyAppear() override { record("EnemyAppear"); }
    void arrowAppear() override { record("arrowAppear"); }
    void hidenComboInfo() override { record("hidenComboInfo"); }
    void hidenSkillAreaAndCleanUp(bool flag) override {
        record(flag ? "hidenSkillAreaAndCleanUp 1" : "hidenSkillAreaAndCleanUp 0");
    }
    void pickFlagStone(const engine::Vec2& tile, int who, uint32_t kind, bool pickFlag,
                       uint32_t itemId) override {
        record("pickFlagStone " + std::to_string(static_cast<int>(tile.x)) + " " +
               std::to_string(static_cast<int>(tile.y)) + " " + std::to_string(who) + " " +
               std::to_string(kind) + (pickFlag ? " 1 " : " 0 ") + std::to_string(itemId));
    }
};

struct RecordingBattleSceneLayer : BattleSceneLayer, ZovTest::CallLog {
    void updateBattle() override { record("updateBattle"); }
    void updateSkill(bool player) override { record(player ? "updateSkill 1" : "updateSkill 0"); }
    bool setAutoFight(bool on, bool second) override {
        record(std::string("setAutoFight ") + (on ? "1" : "0") + (second ? " 1" : " 0"));
        return on;
    }
    void ScreenPos(int offsetY) override { record("ScreenPos " + std::to_string(offsetY)); }
    void updatePickItem() override { record("updatePickItem"); }
};

struct RecordingBattleSkillCell : BattleSkillCell, ZovTest::CallLog {
    void setPower(uint32_t energy, bool jump) override {
        record("setPower " + std::to_string(energy) + (jump ? " 1" : " 0"));
    }
};

}  // namespace BattleTest
