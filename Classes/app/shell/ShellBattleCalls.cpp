/*
 * Forwards the main screen's battle requests to the battle controller, its simulation, its view or
 * the view's UI layer. Local helpers look the target up anew on each call and give null while
 * there is no controller, so calls that go through them do nothing or return a neutral value
 * outside a battle. Other calls go straight to the controller or the data pool. No battle object
 * is kept here between calls, so nothing has to be reset when a battle ends.
 */
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "DataPool.h"
#include "PublisherSettings.h"
#include "SceneUnit.h"
#include "ShellMainServices.h"
#include "ShopAnimateKinds.h"
#include "TaskPanels.h"
#include "engine/ui/ControlButton.h"
#include "rules/GameScene.h"

namespace app {

// The shell's answers to the main screen about the battle.

namespace {

// Asking exists() first keeps a mere query from reaching for instance() when there is no battle.
// The result can be null, so callers test it before use.
GameScene* simulation() {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

BattleScene* battleScene() {
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

// One test of the result covers a missing controller, a missing scene and a missing layer.
BattleSceneLayer* battleUi() {
    BattleScene* scene = battleScene();
    return scene != nullptr ? scene->getUiLayer() : nullptr;
}

// Looks in the view, not in the simulation. Ids arrive as int and are looked up as uint32_t, so -1
// would be searched for as 4294967295.
BaseUnit* unitOf(int id) {
    BattleScene* scene = battleScene();
    return scene != nullptr ? scene->getBaseUnitByID(static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

bool ShellBattleCalls::hasGameScene() {
    return simulation() != nullptr;
}

bool ShellBattleCalls::hasBattleScene() {
    return battleScene() != nullptr;
}

void ShellBattleCalls::enterBattleScene(int mapValue) {
    BattleControl::instance()->enterBattleScene(mapValue);
}

void ShellBattleCalls::bossSkillWarning(int a, int b, int x, int y) {
    if (GameScene* scene = simulation()) {
        scene->bossSkillWarning(static_cast<uint32_t>(a), static_cast<uint32_t>(b), CPoint(x, y));
    }
}

void ShellBattleCalls::refreshHeartScript(int x, int y) {
    if (GameScene* scene = simulation()) {
        scene->refreshHeartScript(CPoint(x, y));
    }
}

void ShellBattleCalls::releaseSkill(int a, int b) {
    if (GameScene* scene = simulation()) {
        scene->releaseSkill(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    }
}

void ShellBattleCalls::npcRoundStart(int force) {
    if (GameScene* scene = simulation()) {
        // A nonzero value counts as true, negative ones included.
        scene->npcRoundStart(force != 0);
    }
}

void ShellBattleCalls::leaveGame() {
    if (GameScene* scene = simulation()) {
        scene->leaveGame();
    }
}

uint64_t ShellBattleCalls::addUnit(int baseId, int x, int y, bool npc) {
    GameScene* scene = simulation();
    // Without a simulation nothing is added and the answer is 0.
    return scene != nullptr ? scene->addUnit(static_cast<uint32_t>(baseId), CPoint(x, y), npc) : 0;
}

uint32_t ShellBattleCalls::findEntryBaseByPos(int x, int y) {
    GameScene* scene = simulation();
    const SceneUnit* unit = scene != nullptr ? scene->findEntryBaseByPos(CPoint(x, y)) : nullptr;
    // Having no simulation and having no unit at the point both give 0, so a caller cannot tell
    // them apart.
    return unit != nullptr ? unit->getId() : 0;
}

// Asks the simulation, while getBaseUnitByID asks the view; the two lookups are separate and one
// does not answer for the other.
bool ShellBattleCalls::hasSimulationUnit(int id) {
    GameScene* scene = simulation();
    return scene != nullptr && scene->findEntryBaseById(static_cast<uint32_t>(id)) != nullptr;
}

void ShellBattleCalls::setEnergyPoint(int id, int energy) {
    GameScene* scene = simulation();
    // The conditional yields null when there is no simulation, so this single test covers both a
    // missing battle and an unknown id.
    if (SceneUnit* unit = scene != nullptr ? scene->findEntryBaseById(static_cast<uint32_t>(id)) : nullptr) {
        unit->setEnergyPoint(energy);
    }
}

void ShellBattleCalls::gmAddEnergy(int n) {
    if (GameScene* scene = simulation()) {
        scene->gmAddEnergy(n);
    }
}

engine::Vec2 ShellBattleCalls::touchPointToScene(const engine::Vec2& point) {
    return BattleControl::instance()->touchPointToScene(point);
}

engine::Vec2 ShellBattleCalls::tileAtPosition(const engine::Vec2& point, bool) {
    return DataPool::instance()->tileAtPosition(point);
}

engine::Vec2 ShellBattleCalls::tileCenterPoint(const engine::Vec2& tile, bool area) {
    // The battle's own geometry, which counts the area's rows; the pool's
    // four-row field only while no battle is set up.
    if (BattleControl::exists()) {
        // The area flag counts only here; the pool's version below takes the tile alone.
        return BattleControl::instance()->tileCenterPoint(tile, area);
    }
    return DataPool::instance()->tileCenterPoint(tile);
}

void ShellBattleCalls::hidenSkillAreaAndCleanUp(bool flag) {
    if (BattleScene* scene = battleScene()) {
        scene->hidenSkillAreaAndCleanUp(flag);
    }
}

void ShellBattleCalls::setFightSpeed(float speed) {
    BattleControl::instance()->setFightSpeed(speed);
}

void ShellBattleCalls::addUnitByLua(int side) {
    BattleControl::instance()->addUnitByLua(side);
}

BaseUnit* ShellBattleCalls::getBaseUnitByID(uint32_t id) {
    // The id goes to int and back to uint32_t inside unitOf, which leaves its bits as they were.
    return unitOf(static_cast<int>(id));
}

engine::Node* ShellBattleCalls::createUnitFigure(int baseUnitId, int kind) {
    // Makes a new figure instead of looking one up, so no battle test comes first.
    return BaseUnit::create(baseUnitId, kind);
}

void ShellBattleCalls::updateBattle() {
    if (BattleSceneLayer* ui = battleUi()) {
        ui->updateBattle();
    }
}

void ShellBattleCalls::updateSkill(bool player) {
    if (BattleSceneLayer* ui = battleUi()) {
        ui->updateSkill(player);
    }
}

// The type number identifies the lock, so unLockActionByType must be given the same number to
// release it.
void ShellBattleCalls::lockActionByType(int type) {
    BattleControl::instance()->LockActionQueue(type);
}

void ShellBattleCalls::unLockActionByType(int type) {
    BattleControl::instance()->unLockActionQueue(type);
}

// Makes the same lookup as setSkillCellPower, so true means that call would reach a cell at this
// moment.
bool ShellBattleCalls::hasSkillCell(int heroId) {
    BattleSceneLayer* ui = battleUi();
    return ui != nullptr && ui->getSkillCellByHeroID(heroId) != nullptr;
}

void ShellBattleCalls::setSkillCellPower(int heroId, int energy, int kind) {
    BattleSceneLayer* ui = battleUi();
    if (BattleSkillCell* cell = ui != nullptr ? ui->getSkillCellByHeroID(heroId) : nullptr) {
        // The cell takes an unsigned power, so negative energy is held at 0; cast directly, -5
        // would become 4294967291. The kind is reduced to a flag: 0 gives false, other values
        // true.
        cell->setPower(static_cast<uint32_t>(energy < 0 ? 0 : energy), kind != 0);
    }
}

void ShellBattleCalls::warningSkill(int unitId) {
    // Only a BossUnit has the warning. The cast passes null on, so an unknown id and an ordinary
    // unit both end here without effect.
    if (auto* boss = dynamic_cast<BossUnit*>(unitOf(unitId))) {
        boss->warningSkill();
    }
}

void ShellBattleCalls::hideWarning(int unitId) {
    if (auto* boss = dynamic_cast<BossUnit*>(unitOf(unitId))) {
        boss->hideWarning();
    }
}

void ShellBattleCalls::exitBattleScene(bool flag) {
    BattleControl::instance()->exitBattleScene(flag);
}

void ShellBattleCalls::moveToPosAI(int unitId, const engine::Vec2& point) {
    if (BaseUnit* unit = unitOf(unitId)) {
        unit->moveToPosAI(point);
    }
}

int ShellBattleCalls::getComboCount(int kind) {
    // Outside a battle the count is 0 for each kind.
    return BattleControl::exists() ? BattleControl::instance()->getComboCount(kind) : 0;
}

void ShellBattleCalls::setAutoFight(bool on, bool second) {
    if (BattleSceneLayer* ui = battleUi()) {
        ui->setAutoFight(on, second);
    }
}

}  // namespace app
