#include "BaseUnit.h"

#include "BattleControl.h"
#include "DataPool.h"
#include "GDController.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "engine/lua/LuaEngine.h"
#include "rules/GameScene.h"
#include "rules/ScenePlayerCharacter.h"
#include "unitdata.pb.h"

BaseUnit* BaseUnit::create(int baseUnitId, int kind) {
    switch (kind) {
        case kPlayerKind:
            return made(new PlayerUnit(), baseUnitId, kind);
        case kEnemyKind:
            return made(new EnemyUnit(), baseUnitId, kind);
        case kBossKind:
            return made(new BossUnit(), baseUnitId, kind);
        default:
            return made(new BaseUnit(), baseUnitId, kind);
    }
}

BaseUnit* BaseUnit::create(int baseUnitId, int unitId, int kind) {
    BaseUnit* unit = create(baseUnitId, kind);
    if (unit != nullptr) {
        unit->setUnitId(unitId);
        unit->setTag(unitId);
    }
    return unit;
}

bool BaseUnit::initBaseUnit(int baseUnitId, int kind) {
    if (!engine::Node::init()) {
        return false;
    }
    _baseUnitId = baseUnitId;
    _unitType = kind;
    // Laid out in the base geometry; a boss covers two cells each way.
    engine::Size cell = BattleControl::instance()->getTileCellSize(false);
    if (tbx::unitdata(static_cast<unsigned int>(baseUnitId)).isboss() != 0) {
        cell = engine::Size(cell.width * 2.0f, cell.height * 2.0f);
    }
    setContentSize(cell);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

engine::Vec2 BaseUnit::getArrowPosition(int direction) const {
    return UnitArrowLayer::getArrowPosition(direction);
}

BossUnit* BossUnit::create(int baseUnitId, int unitId) {
    return static_cast<BossUnit*>(BaseUnit::create(baseUnitId, unitId, kBossKind));
}

PlayerUnit* PlayerUnit::create(int baseUnitId, int unitId) {
    return static_cast<PlayerUnit*>(BaseUnit::create(baseUnitId, unitId, kPlayerKind));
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
