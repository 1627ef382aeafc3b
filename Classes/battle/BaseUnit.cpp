#include "BaseUnit.h"

#include "BattleControl.h"
#include "DataPool.h"
#include "GDController.h"
#include "engine/lua/LuaEngine.h"
#include "rules/GameScene.h"
#include "rules/ScenePlayerCharacter.h"

BaseUnit* BaseUnit::create(int baseUnitId, int unitId, int unitType) {
    auto* unit = new BaseUnit(baseUnitId, unitId, unitType);
    if (!unit->init()) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

BossUnit* BossUnit::create(int baseUnitId, int unitId) {
    auto* unit = new BossUnit(baseUnitId, unitId);
    if (!unit->init()) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

PlayerUnit* PlayerUnit::create(int baseUnitId, int unitId) {
    auto* unit = new PlayerUnit(baseUnitId, unitId);
    if (!unit->init()) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

void PlayerUnit::dragToPos(const engine::Vec2& tile) {
    GameScene* scene = BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    DataPool* pool = DataPool::instance();
    const CPoint whole(GDController::tileCoordinate(tile.x), GDController::tileCoordinate(tile.y));
    const engine::Vec2 centre =
        pool->tileCenterPoint(engine::Vec2(static_cast<float>(whole.x), static_cast<float>(whole.y)));
    auto* hero =
        dynamic_cast<ScenePlayerCharacter*>(scene->findEntryBaseById(static_cast<uint32_t>(getUnitId())));
    GDController* guide = GDController::instance();
    if (guide->getTwoPointStatus()) {
        if (!guide->isTargetPoint(tile)) {
            setPosition(pool->tileCenterPoint(guide->getDragStart()));
            return;
        }
        // Read first: the round or the script may change the drag state.
        const int handler = guide->getDragHandler();
        if (hero != nullptr) {
            hero->moveAction(whole, false);
        }
        setPosition(centre);
        scene->playerRoundStart();
        if (handler > 0) {
            engine::LuaEngine::getInstance()->executeFunctionByRef(handler, 0);
        }
        return;
    }
    if (hero != nullptr && hero->moveAction(whole, false)) {
        setPosition(centre);
        scene->playerRoundStart();
    } else {
        setPosition(pool->tileCenterPoint(_startTile));
    }
}

void PlayerUnit::moveToPosAI(const engine::Vec2& point) {
    dragToPos(DataPool::instance()->tileAtPosition(point));
}
