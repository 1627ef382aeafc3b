// The battle field's touches: the scene finds the unit view on the touched
// tile and hands it the touch, tells the scripts which tile was touched,
// and tells a double tap from two taps by the device clock.
#include "BattleControl.h"
#include "BattleScene.h"
#include "DeviceServices.h"
#include "GDController.h"
#include "LuaHandleMsg.h"
#include "engine/input/Touch.h"
#include "engine/layout/BoxedValue.h"
#include "rules/GameScene.h"
#include "rules/SceneUnit.h"

namespace {

constexpr int kLuaTileEvent = 9;
constexpr int64_t kMicrosecondsPerSecond = 1000000;

int64_t deviceMicroseconds() {
    const mainscreen::WallClock now = mainscreen::deviceServices().now();
    return now.seconds * kMicrosecondsPerSecond + now.microseconds;
}

bool onField(const engine::Vec2& tile) {
    return tile.x >= 0.0f && tile.y >= 0.0f;
}

}  // namespace

engine::Vec2 BattleScene::touchTile(engine::Touch* touch) const {
    return BattleControl::instance()->tileAtPosition(touchPointToScene(touch->getLocation()), true);
}

void BattleScene::tileEvent(const char* name, const engine::Vec2& tile) const {
    GameScene* rules = BattleControl::instance()->getGameScene();
    if (rules == nullptr || !onField(tile)) {
        return;
    }
    engine::BoxedValue area(static_cast<int>(rules->getAreaId()));
    LuaHandleMsg::executeLuaScript(
        kLuaTileEvent,
        LuaHandleMsg::Values{engine::BoxedValue::create(name), &area, engine::BoxedValue::create(tile.x),
                             engine::BoxedValue::create(tile.y)});
}

void BattleScene::setTouchedUnit(BaseUnit* unit) {
    if (unit != nullptr) {
        unit->retain();
    }
    if (_touchedUnit != nullptr) {
        _touchedUnit->release();
    }
    _touchedUnit = unit;
}

void BattleScene::setLastReleasedUnit(BaseUnit* unit) {
    if (unit != nullptr) {
        unit->retain();
    }
    if (_lastReleasedUnit != nullptr) {
        _lastReleasedUnit->release();
    }
    _lastReleasedUnit = unit;
}

bool BattleScene::ccTouchBegan(engine::Touch* touch) {
    BattleControl* control = BattleControl::instance();
    // A skipped battle blocks pushing: a drag would start a round of a
    // battle that is being left.
    if (control->checkActionQueueLock() || control->getActionQueue().getLockPush()) {
        return false;
    }
    const engine::Vec2 tile = touchTile(touch);
    tileEvent("execEventOnTileBegin", tile);
    GameScene* rules = control->getGameScene();
    if (_touchedUnit != nullptr || rules == nullptr || !onField(tile)) {
        return true;
    }
    SceneUnit* entry = rules->findEntryBaseByPos(
        CPoint(GDController::tileCoordinate(tile.x), GDController::tileCoordinate(tile.y)));
    BaseUnit* view = entry != nullptr ? getBaseUnitByID(entry->getId()) : nullptr;
    if (view == nullptr) {
        return true;
    }
    const int64_t now = deviceMicroseconds();
    const int64_t since = now - _lastTouchTime;
    if (since >= 0 && since < kDoubleClickMicroseconds && view == _lastReleasedUnit) {
        view->unitDoubleClick(touch);
    } else if (view->unitTouchBegan(touch)) {
        setTouchedUnit(view);
        _lastTouchTime = now;
    }
    setLastReleasedUnit(nullptr);
    return true;
}

void BattleScene::ccTouchMoved(engine::Touch* touch) {
    if (_touchedUnit != nullptr) {
        _touchedUnit->unitTouchMove(touch);
    }
}

void BattleScene::ccTouchEnded(engine::Touch* touch) {
    if (_touchedUnit != nullptr) {
        // Held while it handles its end: the drop may play a round that
        // takes views away.
        BaseUnit* unit = _touchedUnit;
        unit->retain();
        unit->unitTouchEnd(touch);
        setLastReleasedUnit(unit);
        setTouchedUnit(nullptr);
        unit->release();
    }
    tileEvent("execEventOnTileEnd", touchTile(touch));
}

void BattleScene::ccTouchCancelled(engine::Touch* touch) {
    if (_touchedUnit != nullptr) {
        _touchedUnit->unitTouchCancel(touch);
        setTouchedUnit(nullptr);
    }
    // A cancelled tap is no first tap of a double tap.
    setLastReleasedUnit(nullptr);
}
