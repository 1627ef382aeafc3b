#pragma once
// The scripting facade's calls into the battle: the simulation, the battle
// scene and its controller, each answering "absent" (nothing done, null, 0,
// false) without them, as the facade's contract lists. The shell installs
// its answers.
#include <cstdint>

#include "engine/core/Geometry.h"

class BaseUnit;
namespace engine {
class Node;
}

namespace mainscreen {

class BattleCalls {
  public:
    virtual ~BattleCalls() = default;
    virtual bool hasGameScene() { return false; }
    virtual bool hasBattleScene() { return false; }
    // Starts the battle in the battle scene with the map reply's value.
    virtual void enterBattleScene(int) {}
    // Simulation calls; tiles are already whole.
    virtual void bossSkillWarning(int, int, int, int) {}
    virtual void refreshHeartScript(int, int) {}
    virtual void releaseSkill(int, int) {}
    virtual void npcRoundStart(int) {}
    virtual void leaveGame() {}
    // The 64-bit answer of the simulation's addUnit; its low word is the id.
    virtual uint64_t addUnit(int, int, int, bool) { return 0; }
    // The id of the unit on a tile, 0 for none.
    virtual uint32_t findEntryBaseByPos(int, int) { return 0; }
    virtual bool hasSimulationUnit(int) { return false; }
    virtual void setEnergyPoint(int, int) {}
    // The GM console's rage: GameScene::gmAddEnergy on the running battle.
    virtual void gmAddEnergy(int) {}
    // Battle scene and controller calls.
    virtual engine::Vec2 touchPointToScene(const engine::Vec2& point) { return point; }
    virtual engine::Vec2 tileAtPosition(const engine::Vec2&, bool) { return engine::Vec2(); }
    virtual engine::Vec2 tileCenterPoint(const engine::Vec2&, bool) { return engine::Vec2(); }
    virtual void hidenSkillAreaAndCleanUp(bool) {}
    virtual void setFightSpeed(float) {}
    virtual void addUnitByLua(int) {}
    virtual BaseUnit* getBaseUnitByID(uint32_t) { return nullptr; }
    // A unit's battle figure outside a battle (an event's hero), or null.
    virtual engine::Node* createUnitFigure(int /*baseUnitId*/, int /*kind*/) { return nullptr; }
    virtual void updateBattle() {}
    virtual void updateSkill(bool) {}
    // The battle's action queue.
    virtual void lockActionByType(int) {}
    virtual void unLockActionByType(int) {}
    virtual bool hasSkillCell(int) { return false; }
    virtual void setSkillCellPower(int, int, int) {}
    // Only for a boss unit.
    virtual void warningSkill(int) {}
    virtual void hideWarning(int) {}
    virtual void exitBattleScene(bool) {}
    virtual void moveToPosAI(int, const engine::Vec2&) {}
    virtual int getComboCount(int) { return 0; }
    virtual void setAutoFight(bool, bool) {}
};

BattleCalls& battleCalls();
void setBattleCalls(BattleCalls* calls);

}  // namespace mainscreen
