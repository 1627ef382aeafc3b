// The unit views' touches: an enemy shows where it can go while the finger
// is down; a hero is selected, dragged with its previews, dropped or
// double-tapped. Which tiles are reachable and whether a move happens are
// the simulation's answers; the views only show them.
#include <algorithm>
#include <vector>

#include "AnimateActionManager.h"
#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "GDController.h"
#include "LuaHandleMsg.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/lua/LuaEngine.h"
#include "notifymanager.h"
#include "rules/ActionRecords.h"
#include "rules/GameScene.h"
#include "rules/ScenePlayerCharacter.h"
#include "rules/SceneUnit.h"
#include "unitdata.pb.h"

namespace {

constexpr int kSelectSound = 22001;
constexpr int kReachSound = 22002;
constexpr int kDropSound = 22003;
constexpr int kUnreachableCode = 24001;
constexpr int kLuaDoubleClick = 37;

GameScene* rulesBattle() {
    // A non-null answer also proves that BattleControl exists, which checkMoveTarget relies on.
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

BattleScene* battleView() {
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

void playEffect(int soundId) {
    ZovGuiManager::registry()->getServices()->playEffect(soundId);
}

CPoint wholeTile(const engine::Vec2& tile) {
    // The views carry tiles as floats, the simulation takes whole numbers; GDController converts
    // both axes.
    return CPoint(GDController::tileCoordinate(tile.x), GDController::tileCoordinate(tile.y));
}

// The base-geometry centre of a tile, counted in the area's own rows: on a
// 5 x 5 area the four-row field of the pool would put a hero a row low.
engine::Vec2 centreOf(const engine::Vec2& tile) {
    return BattleControl::instance()->tileCenterPoint(tile, false);
}

std::vector<PositionCloseInfo> reachableTiles(int unitId) {
    // Stays empty when there is no battle or the unit is unknown, so the caller shows no area and
    // finds no tile to move to.
    std::vector<PositionCloseInfo> tiles;
    GameScene* scene = rulesBattle();
    SceneUnit* unit = scene != nullptr ? scene->findEntryBaseById(static_cast<uint32_t>(unitId)) : nullptr;
    if (unit != nullptr) {
        unit->getDisplayPosWithLockInfoList(tiles);
    }
    return tiles;
}

}  // namespace

// --- every view ------------------------------------------------------------------------------

bool BaseUnit::checkMoveTarget(const engine::Vec2& tile) const {
    // rulesBattle() comes first: it is null when BattleControl does not exist, and instance() is
    // called only after that. A negative coordinate is refused without asking the simulation.
    if (rulesBattle() == nullptr || BattleControl::instance()->getGameOver() || tile.x < 0.0f ||
        tile.y < 0.0f) {
        return false;
    }
    const std::vector<PositionCloseInfo> tiles = reachableTiles(getUnitId());
    // The comparison is exact, so the tile must hold whole numbers: (2, 3) matches an entry with x
    // 2 and y 3, while (2.5, 3) matches none.
    return std::any_of(tiles.begin(), tiles.end(), [&tile](const PositionCloseInfo& info) {
        return static_cast<float>(info.x) == tile.x && static_cast<float>(info.y) == tile.y;
    });
}

// --- enemies ------------------------------------------------------------------------------------

bool EnemyUnit::unitTouchBegan(engine::Touch* /*touch*/) {
    BattleScene* scene = battleView();
    if (rulesBattle() == nullptr || scene == nullptr) {
        return false;
    }
    scene->showMoveArea(reachableTiles(getUnitId()), false);
    return true;
}

void EnemyUnit::unitTouchEnd(engine::Touch* /*touch*/) {
    if (BattleScene* scene = battleView()) {
        scene->hidenMoveArea();
    }
}

void EnemyUnit::unitTouchCancel(engine::Touch* touch) {
    // A cancelled touch ends like a lifted finger, since touching an enemy moves nothing.
    unitTouchEnd(touch);
}

// --- the hero ------------------------------------------------------------------------------------

engine::Vec2 PlayerUnit::touchTile(engine::Touch* touch) {
    BattleControl* control = BattleControl::instance();
    return control->tileAtPosition(control->touchPointToScene(touch->getLocation()), true);
}

std::vector<stCombData> PlayerUnit::combinationsOn(const engine::Vec2& tile) const {
    std::vector<stCombData> combinations;
    if (GameScene* scene = rulesBattle()) {
        // The tile goes in as a list of one position; without a battle the combinations stay
        // empty.
        scene->getCombCount(static_cast<uint32_t>(getUnitId()), PosList{wholeTile(tile)}, combinations);
    }
    return combinations;
}

bool PlayerUnit::unitTouchBegan(engine::Touch* touch) {
    playEffect(kSelectSound);
    // Later steps measure from this tile: the way back after a refused drop, the origin of the
    // move target and the place a swap partner is sent to. It must be set before
    // showUnitSelectInfo, which reads it.
    _startTile = touchTile(touch);
    // A new drag: the finger is on the start tile, whatever the last drag saw.
    _lastTile = _startTile;
    showUnitSelectInfo();
    return true;
}

void PlayerUnit::showUnitSelectInfo() {
    GameScene* rules = rulesBattle();
    BattleScene* scene = battleView();
    if (rules == nullptr || scene == nullptr) {
        return;
    }
    scene->showMoveArea(reachableTiles(getUnitId()), true);
    // Start and target are the same tile until the finger moves.
    scene->showMoveTarget(_startTile, _startTile, true);
    scene->showComboInfo(combinationsOn(_startTile));
    const std::vector<uint32_t> partners = rules->getExchangeEntryList(static_cast<uint32_t>(getUnitId()));
    scene->showExchangeIcon(
        partners, static_cast<int>(tbx::unitdata(static_cast<unsigned>(getBaseUnitId())).feature()));
    runClickAnimate(_startTile, false);
}

void PlayerUnit::unitTouchMove(engine::Touch* touch) {
    BattleControl* control = BattleControl::instance();
    const engine::Vec2 point = control->touchPointToScene(touch->getLocation());
    // The unit layer is scaled by the tile scale.
    const float scale = control->getTileScale();
    // At scale 2 the point (300, 200) becomes (150, 100). A scale of 0 cannot be divided by and
    // leaves the point as it is. The tile below is looked up from the undivided point.
    setPosition(scale != 0.0f ? engine::Vec2(point.x / scale, point.y / scale) : point);
    const engine::Vec2 tile = control->tileAtPosition(point, true);
    // Within one tile only the position follows the finger; sound, swap and previews run once per
    // tile entered.
    if (tile == _lastTile) {
        return;
    }
    // Must come before showExchangeFeature, because _exchangePartner remembers a single ally: a
    // second swap would overwrite it and leave the first ally standing on the start tile.
    cancelPreExchange();
    _lastTile = tile;
    // The start tile counts as reachable even if the simulation does not list it, so dragging back
    // home shows a valid target.
    if (checkMoveTarget(tile) || tile == _startTile) {
        playEffect(kReachSound);
        _exchange = false;
        showExchangeFeature(tile);
        showMoveInfo(tile, true);
    } else {
        showMoveInfo(tile, false);
    }
}

void PlayerUnit::showMoveInfo(const engine::Vec2& tile, bool reachable) {
    BattleScene* scene = battleView();
    if (scene == nullptr) {
        return;
    }
    scene->showComboInfo(combinationsOn(tile));
    scene->showMoveTarget(_startTile, tile, reachable);
}

// Previews a swap in the views and leaves the real move to the drop: the ally under the finger
// slides to the hero's start tile. With a hero from (1, 2) held over a partner at (3, 2), the
// partner slides to the centre of (1, 2) and _partnerTile keeps (3, 2) for cancelPreExchange.
void PlayerUnit::showExchangeFeature(const engine::Vec2& tile) {
    const uint32_t feature = tbx::unitdata(static_cast<unsigned>(getBaseUnitId())).feature();
    GameScene* rules = rulesBattle();
    BattleScene* scene = battleView();
    if ((feature != 2 && feature != 3) || rules == nullptr || scene == nullptr) {
        return;
    }
    // Set even if no partner is found below; a swap being shown is marked by a non-zero
    // _exchangePartner.
    _exchange = true;
    SceneUnit* entry = rules->findEntryBaseByPos(wholeTile(tile));
    BaseUnit* ally = entry != nullptr ? scene->getBaseUnitByID(entry->getId()) : nullptr;
    // Covers both an empty tile and a unit without a view.
    if (ally == nullptr) {
        return;
    }
    // Read before exchangeToPos moves the ally, as this is the tile it has to return to.
    const engine::Vec2 allyTile = BattleControl::instance()->unitPosToTile(ally->getPosition());
    // The simulation's partner list decides who may swap. A unit already on the start tile has
    // nowhere to go.
    if (!checkExchange(entry->getId()) || allyTile == _startTile) {
        return;
    }
    _partnerTile = allyTile;
    _exchangePartner = entry->getId();
    const engine::Vec2 aside = centreOf(_startTile);
    ally->exchangeToPos(aside);
    scene->showComboInfo(combinationsOn(tile));
    scene->showComboChange(_exchangePartner, aside);
}

bool PlayerUnit::checkExchange(uint32_t unitId) const {
    GameScene* rules = rulesBattle();
    if (rules == nullptr) {
        return false;
    }
    const std::vector<uint32_t> partners = rules->getExchangeEntryList(static_cast<uint32_t>(getUnitId()));
    return std::find(partners.begin(), partners.end(), unitId) != partners.end();
}

void PlayerUnit::cancelPreExchange() {
    // Id 0 means that no swap is shown, so callers need not check before they call.
    if (_exchangePartner == 0) {
        return;
    }
    if (BattleScene* scene = battleView()) {
        if (BaseUnit* ally = scene->getBaseUnitByID(_exchangePartner)) {
            const engine::Vec2 home = centreOf(_partnerTile);
            ally->exchangeToPos(home);
            scene->showComboChange(_exchangePartner, home);
        }
    }
    // Forgotten even when the scene or the ally's view is gone, or the next call would try to move
    // it again.
    _exchangePartner = 0;
    _partnerTile = engine::Vec2();
}

void PlayerUnit::hidePreviews() const {
    if (BattleScene* scene = battleView()) {
        scene->hidenComboInfo();
        scene->hidenMoveArea();
        scene->hidenMoveTarget();
        scene->hidenExchangeIcon();
    }
}

void PlayerUnit::unitTouchEnd(engine::Touch* touch) {
    GameScene* rules = rulesBattle();
    if (rules == nullptr) {
        return;
    }
    // The previews go first, whatever becomes of the drop.
    hidePreviews();
    const engine::Vec2 tile = touchTile(touch);
    // A drop counts on a reachable tile with auto mode 0; otherwise the hero and a previewed swap
    // partner go back.
    if (checkMoveTarget(tile) && rules->getPlayerAutoMode() == 0) {
        playEffect(kDropSound);
        dragToPos(tile);
        runClickAnimate(tile, true);
        if (BattleScene* scene = battleView()) {
            scene->hidenSkillArea();
        }
    } else {
        setPosition(centreOf(_startTile));
        cancelPreExchange();
        // A drop on the start tile puts the hero back without a message.
        if (tile != _startTile) {
            notifymanager::instance()->showMsgErrorCode(kUnreachableCode, nullptr, notifymanager::Notify2,
                                                        0.0f);
        }
    }
    _exchange = false;
}

void PlayerUnit::unitTouchCancel(engine::Touch* /*touch*/) {
    if (rulesBattle() == nullptr) {
        return;
    }
    hidePreviews();
    // No tile is looked up: a cancelled touch returns the hero to its start, wherever the finger
    // was.
    setPosition(centreOf(_startTile));
    cancelPreExchange();
    _exchange = false;
}

void PlayerUnit::unitDoubleClick(engine::Touch* touch) {
    BattleScene* scene = battleView();
    if (scene == nullptr) {
        return;
    }
    const engine::Vec2 tile = touchTile(touch);
    dragToPos(tile);
    scene->hidenMoveTarget();
    runClickAnimate(tile, true);
    // dragToPos returns nothing, so the mark and this script follow an accepted and a refused move
    // alike.
    LuaHandleMsg::executeLuaScript(kLuaDoubleClick);
}

// Carries out a move and brings the view in line with the outcome. Outside a guided drag,
// moveAction decides: if it accepts, the view is set on the tile's centre and the round starts; if
// it refuses, hero and swap partner go back. Each of these paths then clears the swap state, so a
// later cancelPreExchange does nothing.
void PlayerUnit::dragToPos(const engine::Vec2& tile) {
    GameScene* scene = rulesBattle();
    if (scene == nullptr) {
        return;
    }
    const CPoint whole = wholeTile(tile);
    const engine::Vec2 centre =
        centreOf(engine::Vec2(static_cast<float>(whole.x), static_cast<float>(whole.y)));
    auto* hero =
        dynamic_cast<ScenePlayerCharacter*>(scene->findEntryBaseById(static_cast<uint32_t>(getUnitId())));
    GDController* guide = GDController::instance();
    if (guide->getTwoPointStatus()) {
        // A two-point guide accepts its target alone; any other tile sends the hero to the guide's
        // own drag start, not to _startTile.
        if (!guide->isTargetPoint(tile)) {
            cancelPreExchange();
            setPosition(centreOf(guide->getDragStart()));
        } else {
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
        }
    } else if (hero != nullptr && hero->moveAction(whole, false)) {
        setPosition(centre);
        scene->playerRoundStart();
    } else {
        // Reached when the simulation refuses the move, and also when the id belongs to no
        // ScenePlayerCharacter, as the cast then gives null.
        setPosition(centreOf(_startTile));
        cancelPreExchange();
    }
    // A swap partner moved by the simulation slides on its own record.
    _exchange = false;
    // Cleared without cancelPreExchange, which after an accepted move would slide the partner back
    // to _partnerTile.
    _exchangePartner = 0;
    _partnerTile = engine::Vec2();
}

void PlayerUnit::moveToPosAI(const engine::Vec2& point) {
    // The scripts pass a tile's base-geometry centre; read it back in the
    // same geometry (the area's cells would misread it on a 5 x 5 area).
    const engine::Vec2 tile = BattleControl::instance()->unitPosToTile(point);
    dragToPos(tile);
    runClickAnimate(tile, true);
}

void PlayerUnit::runClickAnimate(const engine::Vec2& tile, bool /*confirmed*/) {
    BattleScene* scene = battleView();
    if (scene == nullptr) {
        return;
    }
    // Both a selection and a confirmed move show the same mark.
    if (AnimateNode* mark = AnimateActionManager::instance()->createAnimateNode("oneClick")) {
        mark->setPosition(centreOf(tile));
        scene->addEffectToScene(mark, kClickMarkLayer);
    }
}
