/*
 * Joins the rules' battle to its presentation. What the GameScene pushes goes through the nested
 * Queue to pushActionCmd, which hands it to the view's action queue or to an installed sink;
 * update feeds time to that queue while the battle is on. The map load and gameStart may come in
 * either order, and _startPending carries the start over when the map is late. The exits go
 * through resetBattle and then delete the rules' battle. Several effects lock the queue by a type
 * and must give back that same type, by a timed unlock or a later call.
 */
#include "BattleControl.h"

#include <cstdlib>

#include "ActionRecords.h"
#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "BaseActionCmd.h"
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleScene.h"
#include "BattleStepRecords.h"
#include "BattleViewServices.h"
#include "CCShake.h"
#include "CmdHandler.h"
#include "FlagStoneObject.h"
#include "GDController.h"
#include "GameDataListener.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "Panel.h"
#include "RoundRecords.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TopUILayerBase.h"
#include "ZovScene.h"
#include "animatedata.pb.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "union_fb.pb.h"

namespace {

constexpr float kFieldSize = 640.0f;  // the battle field, both geometries
constexpr uint32_t kBaseTiles = 4;
constexpr int kTilePerRow = 10000;  // a tile tag: kind x 1000000 + y x 10000 + x
constexpr int kTilePerKind = 1000000;
constexpr float kHeroEntrySeconds = 0.3f;
constexpr float kHeroEntryStep = 0.1f;
constexpr float kHeroRepelSeconds = 0.6f;

battle::BattleViewServices g_defaults;
// Points at a valid object from the start, since setServices turns null into the defaults;
// services() can therefore return a reference without a check.
battle::BattleViewServices* g_services = &g_defaults;

engine::Vec2 visibleCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2.0f, visible.height / 2.0f);
}

// Centred by its anchor on the visible area.
void centre(engine::Node* node) {
    // The anchor has to count for the position, or the centre would be given to the node's corner
    // instead of its middle.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(visibleCentre());
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// The root node of the scene on screen, or null.
engine::Node* currentSceneRoot() {
    GuiManager* gui = GuiManager::instance();
    return gui->getSceen(gui->getCurSceneName());
}

}  // namespace

void BattleControl::Queue::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    // The answer whether the record was taken is dropped here, so the rules carry on alike when a
    // record is refused.
    _control.pushActionCmd(std::move(cmd));
}

BattleControl::BattleControl() = default;

BattleControl::~BattleControl() {
    // The scene hands records to the queue, which goes with this object.
    _actionQueue.clearActionCmd();
    setBattleScene(nullptr);
    // Members are destroyed in reverse order of declaration, so _gameScene would outlive _queue,
    // the sink it was given. Deleting it here lets it go while the sink still exists.
    deleteGameScene();
}

void BattleControl::setServices(battle::BattleViewServices* services) {
    g_services = services != nullptr ? services : &g_defaults;
}

battle::BattleViewServices& BattleControl::services() {
    return *g_services;
}

void BattleControl::update(float dt) {
    // Outside a battle the queue gets no time, so waiting records and delayed unlocks stand still.
    if (_inBattle) {
        _actionQueue.update(dt);
    }
}

void BattleControl::setBattleScene(BattleScene* scene) {
    // The new scene is retained before the old one is released: if both are the same object and
    // this holds its last reference, the other order would destroy it in between.
    if (scene != nullptr) {
        scene->retain();
    }
    if (_battleScene != nullptr) {
        _battleScene->release();
    }
    _battleScene = scene;
}

void BattleControl::createSceneMap(uint32_t mapId) {
    // Ends the old battle before the new one is built; reset alone would construct the new one
    // beside it. It also clears _inBattle, so update stays idle until gameStart.
    deleteGameScene();
    _gameScene.reset(new GameScene(mapId, _clock));
    _gameScene->setActionSink(&_queue);
}

void BattleControl::deleteGameScene() {
    _inBattle = false;
    _gameScene.reset();
}

// --- geometry ------------------------------------------------------------------

void BattleControl::setBattleTileNum(uint32_t n) {
    // A side of 0 would divide by zero and the rules load no grid above 100:
    // such a map is shown on the base grid.
    if (n == 0 || n > GameSceneData::kMaxGridSide) {
        engine::EngineLog::log("battle tile number %u refused, %u used", n, kBaseTiles);
        n = kBaseTiles;
    }
    _battleTileNum = n;
    // The side is cut to a whole number, which the integer remainder in tileOnField relies on: 8
    // tiles give 80, and 6 tiles give 106 rather than 106.67.
    const float cell = static_cast<float>(static_cast<int>(kFieldSize / static_cast<float>(n)));
    _areaCellSize = engine::Size(cell, cell);
    _areaSceneSize = engine::Size(kFieldSize, kFieldSize);
    _areaTileCount = engine::Size(static_cast<float>(n), static_cast<float>(n));
    // With 8 tiles the scale is 4 / 8 = 0.5, which shows a base cell of 160 as an area cell of 80.
    _tileScale = static_cast<float>(kBaseTiles) / static_cast<float>(n);
}

engine::Vec2 BattleControl::positionAt(const engine::Vec2& tile, bool area) const {
    const engine::Size& cell = getTileCellSize(area);
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    const float x = tile.x * cell.width;
    // Rows count from the top while y grows upwards, hence the flip. The row count is the area's
    // in both geometries: with 8 tiles, row 0 lies at (8 - 0 - 1) x 160 = 1120 in the base one,
    // and the tile scale of 0.5 brings that to 560, the same row's y in the area one.
    const float y = (_areaTileCount.height - tile.y - 1.0f) * cell.height;
    return engine::Vec2(x / factor, y / factor);
}

engine::Vec2 BattleControl::positionAt(const std::vector<engine::Vec2>& tiles, bool area) const {
    // Without this, an empty list would divide 0 by 0 and give coordinates that are not numbers.
    if (tiles.empty()) {
        return engine::Vec2(0.0f, 0.0f);
    }
    engine::Vec2 sum(0.0f, 0.0f);
    for (const engine::Vec2& tile : tiles) {
        sum = sum + tileCenterPoint(tile, area);
    }
    const float n = static_cast<float>(tiles.size());
    // A unit on tiles (0, 0) and (1, 0) of a 4 x 4 area, at a content scale of 1, has centres (80,
    // 560) and (240, 560) and so stands at (160, 560).
    return engine::Vec2(sum.x / n, sum.y / n);
}

engine::Vec2 BattleControl::positionAt(const PosList& tiles, bool area) const {
    std::vector<engine::Vec2> points;
    points.reserve(tiles.size());
    for (const CPoint& tile : tiles) {
        points.emplace_back(static_cast<float>(tile.x), static_cast<float>(tile.y));
    }
    return positionAt(points, area);
}

engine::Vec2 BattleControl::tileCenterPoint(const engine::Vec2& tile, bool area) const {
    const engine::Size& cell = getTileCellSize(area);
    return positionAt(tile, area) + engine::Vec2(cell.width / 2.0f, cell.height / 2.0f);
}

namespace {

// The tile under a point of a field of that height.
engine::Vec2 tileOnField(const engine::Vec2& point, const engine::Size& cell, float fieldHeight) {
    const int x = static_cast<int>(point.x / cell.width);
    // The distance down from the field's top edge, since row 0 is the top row.
    const float d = fieldHeight - point.y;
    // With a height of 640 and cells of 160, y = 480 gives d = 160 and row 1, which the test below
    // turns into row 0, the row whose lower edge it is. Likewise y = 0 gives 4 and then 3, so the
    // bottom edge stays on the grid, while the top edge itself, d = 0, gives -1. The remainder
    // needs a cell at least 1 high; the limit of 100 tiles a side leaves 6.
    int y = static_cast<int>(d / cell.height);
    if (static_cast<int>(d) % static_cast<int>(cell.height) <= 0) {
        y -= 1;  // on a row's lower edge, or above the field
    }
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

engine::Vec2 BattleControl::tileAtPosition(const engine::Vec2& point, bool area) const {
    return tileOnField(point, getTileCellSize(area), getTileSceneSize(area).height);
}

engine::Vec2 BattleControl::unitPosToTile(const engine::Vec2& point) const {
    // The field is as high as the area's rows of base cells: 8 rows make 1280, so a view at y =
    // 1200 is 80 below the top, in row 0. Measured against 640 it would lie above the field.
    return tileOnField(point, _baseCellSize, static_cast<float>(_battleTileNum) * _baseCellSize.height);
}

int BattleControl::tileToTagByType(const engine::Vec2& tile, int kind) {
    // Kind 3 on tile (2, 1) gives 3000000 + 10000 + 2 = 3010002. The sum is made in float, which
    // holds whole numbers exactly up to 16777216; kinds up to 15 with rows and columns below 100
    // stay under that.
    return static_cast<int>(static_cast<float>(kind) * static_cast<float>(kTilePerKind) +
                            tile.y * static_cast<float>(kTilePerRow) + tile.x);
}

engine::Vec2 BattleControl::tagToTileByPos(int tag, int kind) {
    // Kind and row both add multiples of 10000, so the remainder is the column: 3010002 gives 2.
    // The row needs the kind the tag was made with: (3010002 - 3000000) / 10000 = 1.
    return engine::Vec2(static_cast<float>(tag % kTilePerRow),
                        static_cast<float>((tag - kind * kTilePerKind) / kTilePerRow));
}

bool BattleControl::checkTileInScreen(const engine::Vec2& tile) const {
    // The upper bounds are exclusive, as tiles count from 0. The row -1 that tileOnField gives for
    // a point above the field is refused here.
    return tile.x >= 0.0f && tile.x < _areaTileCount.width && tile.y >= 0.0f &&
           tile.y < _areaTileCount.height;
}

engine::Vec2 BattleControl::touchPointToScene(const engine::Vec2& point) const {
    return _battleScene != nullptr ? _battleScene->touchPointToScene(point) : point;
}

BaseUnit* BattleControl::getBaseUnitByID(uint32_t id) const {
    return _battleScene != nullptr ? _battleScene->getBaseUnitByID(id) : nullptr;
}

// --- the action queue ------------------------------------------------------------

bool BattleControl::pushActionCmd(std::unique_ptr<BaseActionCmd> action) {
    if (_sink == nullptr) {
        return _actionQueue.pushActionCmd(std::move(action));
    }
    // On the way to an installed sink the checks are made here, so the lock set by skipBattle
    // holds back a driver's sink too. A refused action is destroyed when this call ends.
    if (!action || !_gameScene || getLockPush()) {
        return false;
    }
    _sink->pushActionCmd(std::move(action));
    return true;
}

bool BattleControl::checkTouchEventLock() const {
    return _actionQueue.checkActionLock() || !_actionQueue.isAcionEmpty() || _actionQueue.getLockPush();
}

// --- the battle's life cycle -------------------------------------------------------

BattleScene* BattleControl::createBattleScene() {
    if (_battleScene != nullptr) {
        // Has to come before clearLastBattle, which sets _battleScene to null; after that the old
        // scene could no longer be reached to detach it.
        _battleScene->removeFromParent();
    }
    clearLastBattle();
    BattleScene* scene = BattleScene::create();
    setBattleScene(scene);
    return scene;
}

void BattleControl::enterBattleScene(int mapId) {
    _mapId = mapId;
    // Drops whatever was queued before the map load, which is why gameStart puts off the scene's
    // opening when it comes first.
    _actionQueue.clearActionCmd();
    if (_battleScene == nullptr) {
        return;
    }
    _battleScene->stopAllActions();
    _battleScene->loadGameMap(mapId);
    if (_startPending) {
        // The map data overtook the transition: the battle starts now, and
        // the HUD the map load made shows it.
        gameStart();
        if (BattleSceneLayer* hud = _battleScene->getUiLayer()) {
            hud->loadBattleScene();
        }
    }
}

void BattleControl::gameStart() {
    _inBattle = true;
    _gameOver = false;
    _reliveNum = 0;
    if (!_gameScene) {
        return;
    }
    _battleType = _gameScene->getGameType();
    _actionQueue.setBattleType(_battleType);
    // Lifts the lock skipBattle may have left. It has to come before startScene, or the opening's
    // records would be refused.
    _actionQueue.setLockPush(false);
    clearComboCount();
    _viewRandom.seed(static_cast<std::mt19937::result_type>(gameDataListener().systemMsTime()));
    // Started before its map was loaded, the scene's opening would be
    // cleared with the queue when the map loads, and the battle would hang.
    _startPending =
        _battleScene == nullptr || _battleScene->getOrderLayer(BattleScene::kUnitLayer) == nullptr;
    if (!_startPending) {
        startScene();
    }
}

void BattleControl::startScene() {
    // Needs a battle scene: gameStart calls this only after finding one with its unit layer.
    if (_battleType == kGameTypeRewardBattle) {
        _battleScene->treaGameStart();
    } else {
        _battleScene->gameStart();
    }
}

void BattleControl::gameOver(bool win) {
    if (_gameOver) {
        return;
    }
    // Set before the scene is looked at, so an end that comes without a scene counts as shown, and
    // a later call does nothing until the flag is cleared, as gameStart does.
    _gameOver = true;
    if (_battleScene == nullptr) {
        return;
    }
    if (win) {
        _battleScene->gameWin();
    } else if (!_gameScene || _gameScene->getGameType() != kGameTypeDavOzedi) {
        // Also reached when the rules' battle is already gone and its type cannot be asked.
        _battleScene->gameLost();
    }
}

void BattleControl::skipBattle() {
    _skipBattle = false;
    _actionQueue.clearActionCmd();
    // Locked before the rules are asked to skip, so that records they push from then on are
    // refused; the next gameStart unlocks.
    _actionQueue.setLockPush(true);
    if (_gameScene) {
        _gameScene->clientSkipBattle();
    }
}

void BattleControl::resetBattle(bool keepScene) {
    // The rules' battle is left alone here: the exits delete it themselves, while
    // createBattleScene, which also comes this way, keeps it.
    if (_battleScene != nullptr) {
        _battleScene->clearGameScene();
    }
    _reliveNum = 0;
    _inBattle = false;
    // A start still waiting belongs to the battle being left; kept, it would set off gameStart at
    // the next map load.
    _startPending = false;
    // Writes the scheduler's time scale too, so a bullet time still running ends here.
    setFightSpeed(1.0f);
    _actionQueue.clearActionCmd();
    _skillManager.stopAndClean();
    _mapId = 0;
    // The preloaded nodes belong to the battle scene. The set is emptied along with it, or
    // addCacheAnimate would take them for loaded in the next battle.
    _cachedAnimations.clear();
    _inIntro = false;
    _guildBattle = false;
    if (!keepScene) {
        // Comes last, as the steps above still use the scene and this may release its last
        // reference.
        setBattleScene(nullptr);
    }
}

void BattleControl::clearLastBattle() {
    resetBattle(false);
}

void BattleControl::exitBattleScene(bool toMainScreen) {
    if (toMainScreen) {
        clearLastBattle();
        GuiManager::instance()->switchToScene("GameMainUi");
    } else {
        resetBattle(true);
        // Set after the reset, which clears the flag; clearWhenNetError keeps the same order.
        _guildBattle = true;
    }
    deleteGameScene();
}

void BattleControl::exitToLegionSence() {
    // This clears the guild battle flag and, unlike the way out through clearWhenNetError, nothing
    // here sets it again.
    clearLastBattle();
    GuiManager::instance()->switchToScene("ArmyMainUi");
    deleteGameScene();
    CmdHandler::instance()->send_protomsg(union_fb::union_copy());
    services().showLegionBattleLayer();
}

void BattleControl::clearWhenNetError() {
    clearLastBattle();
    _guildBattle = true;
    deleteGameScene();
}

// --- effects ---------------------------------------------------------------------

void BattleControl::BulletTimeStart() {
    const uint64_t now = gameDataListener().systemMsTime();
    engine::EngineLog::log("BulletTimeStart %llu", static_cast<unsigned long long>(now));
    // _fightSpeed is left untouched by the slowdown, which is how BulletTimeEnd knows the speed to
    // return to.
    _bulletTimeStart = now;
    scheduler()->setTimeScale(kBulletTimeScale);
}

void BattleControl::BulletTimeEnd() {
    const uint64_t now = gameDataListener().systemMsTime();
    engine::EngineLog::log("BulletTimeEnd %llu", static_cast<unsigned long long>(now));
    // Without a battle scene there is no node to run the delay on, so even an end in the same
    // millisecond restores the speed at once.
    if (now == _bulletTimeStart && _battleScene != nullptr) {
        // Started and ended in one millisecond: ended again a step later.
        BattleScene* scene = _battleScene;
        // The action runs on the scene it captures, so the plain pointer is not used after the
        // scene is gone.
        scene->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.02f),
                                      engine::CallFunc::create([scene] { scene->BulletTimeEnd(); })}));
        return;
    }
    // The speed the battle was set to, not the stored preference: a treasure
    // battle runs at 1.
    scheduler()->setTimeScale(_fightSpeed);
}

void BattleControl::setFightSpeed(float speed) {
    _fightSpeed = speed;
    // Takes effect at once, also during bullet time, which it thereby cuts short.
    scheduler()->setTimeScale(speed);
}

void BattleControl::ShakeScreenExtend(float duration, float strengthX, float strengthY, float delay,
                                      float last) {
    // Ends an earlier shake and puts the root back first, so two shakes never run together on one
    // root and offsets do not add up.
    StopShake();
    engine::Node* root = currentSceneRoot();
    if (root == nullptr) {
        return;
    }
    CCShake* shake = CCShake::create(duration, strengthX, strengthY, engine::Vec2(0.0f, 0.0f), 1, last);
    // The generator yields 32 bits; dropping one leaves 0 to 2147483647, which stays non-negative
    // even where long has 32 bits.
    shake->setDraw([this] { return static_cast<long>(_viewRandom() >> 1); });
    engine::Sequence* sequence = engine::Sequence::create({engine::DelayTime::create(delay), shake});
    // The tag sits on the whole sequence, so StopShake also cancels a shake that is still in its
    // delay.
    sequence->setTag(kShakeTag);
    root->runAction(sequence);
}

void BattleControl::StopShake() {
    if (engine::Node* root = currentSceneRoot()) {
        root->stopActionByTag(kShakeTag);
        // A shake stopped midway would leave the root off its place. The position is reset even
        // when no shake was running.
        root->setPosition(engine::Vec2(0.0f, 0.0f));
    }
}

void BattleControl::showDarkLayer() {
    if (engine::Node* layer =
            _battleScene != nullptr ? _battleScene->getOrderLayer(BattleScene::kDarkLayer) : nullptr) {
        layer->setVisible(true);
    }
}

void BattleControl::hidenDarkLayer() {
    if (engine::Node* layer =
            _battleScene != nullptr ? _battleScene->getOrderLayer(BattleScene::kDarkLayer) : nullptr) {
        layer->setVisible(false);
    }
}

int BattleControl::getComboCount(int entries) const {
    const auto it = _comboCounts.find(entries);
    // find leaves the map as it is, where operator[] would add an entry; a number of hits not yet
    // counted reads as 0.
    return it != _comboCounts.end() ? it->second : 0;
}

void BattleControl::updateBuffState(bool playerSide) {
    if (!_gameScene) {
        return;
    }
    const uint32_t kind = playerSide ? kSceneUnitPlayer : kSceneUnitNpc;
    for (const auto& [id, unit] : _gameScene->getEntryMap()) {
        if (unit->getType() != kind) {
            continue;
        }
        // The side comes from the rules' entries but the countdown is made on the view, so a unit
        // without a view is passed over.
        if (BaseUnit* view = getBaseUnitByID(id)) {
            view->reduceBuffRound();
        }
    }
}

void BattleControl::cureUnit(const std::vector<stHpChangeData>& changes) {
    for (const stHpChangeData& change : changes) {
        BaseUnit* view = getBaseUnitByID(change.unitId);
        if (view == nullptr) {
            continue;
        }
        if (auto* number = AnimateActionManager::instance()->createAniNode<LabelAnimateNode>("num_cure")) {
            number->setBMFontString(std::to_string(change.amount).c_str(), 0);
            // The view is laid out in the base geometry on the area's rows:
            // its tile is unitPosToTile's, not that of a 640-high field.
            number->setPosition(tileCenterPoint(unitPosToTile(view->getPosition()), false));
            // _battleScene cannot be null here: getBaseUnitByID found a view, and it answers null
            // without a scene.
            _battleScene->addEffectToScene(number, BattleScene::kUnitEffectLayer);
        }
        // The bar is handed the record's hp, not the old value plus the amount, and this happens
        // even when the number could not be created.
        view->setUnitBlood(change.hp);
    }
}

void BattleControl::itemDrop(const stItemCollect& record) {
    if (_battleScene == nullptr) {
        return;
    }
    FlagStoneObject* box = FlagStoneObject::createFlagStoneObject(FlagStoneObject::kItemBox, &record);
    if (box == nullptr) {
        return;
    }
    const engine::Vec2 tile(static_cast<float>(record.x), static_cast<float>(record.y));
    _battleScene->addEffectToScene(box, BattleScene::kFlagStoneLayer);
    box->setPosition(tileCenterPoint(tile, false));
    // The tag holds the tile under its kind, so tagToTileByPos with the same kind gives the tile
    // back.
    box->setTag(tileToTagByType(tile, BattleScene::kFlagStoneTileKind));
    AnimateNode* node = box->getFlagStoneNode();
    node->runAutoAnimate(0.0f);
    // The box is already placed and playing. Leaving before the lock lets the queue of a reward
    // battle run on beneath it.
    if (record.getSceneType() == kGameTypeRewardBattle) {
        return;
    }
    if (BattleSceneLayer* hud = _battleScene->getUiLayer()) {
        hud->updatePickItem();
    }
    LockActionQueue(ACTION_TYPE_ITEM_COLLECT);
    delayUnLockActionQueue(node->getDefaultRunTime(), ACTION_TYPE_ITEM_COLLECT);
}

void BattleControl::bossTransfrom() {
    if (_battleScene == nullptr) {
        return;
    }
    AnimateNode* node = AnimateActionManager::instance()->createAnimateNode("UI_bosstransform");
    if (node == nullptr) {
        return;
    }
    // Locked only once the node exists, because its run time is what times the unlock; a lock
    // taken before the null check would have nothing to end it.
    LockActionQueue(ACTION_TYPE_CHANGE_SCOPE_ANI);
    delayUnLockActionQueue(node->getDefaultRunTime(), ACTION_TYPE_CHANGE_SCOPE_ANI);
    node->setPosition(visibleCentre());
    _battleScene->addEffectToScene(node, BattleScene::kTopEffectLayer);
}

void BattleControl::showReliveAnimate() {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // The node is created only when there is a top layer to hold it, so a null phoenix covers both
    // failures.
    auto* phoenix =
        top != nullptr ? AnimateActionManager::instance()->createBattleAnimateNode("UI_phoenix") : nullptr;
    if (phoenix == nullptr) {
        // Without the animation nothing would ever end the revive the player
        // has been granted: it comes at once.
        revive();
        return;
    }
    // Its key frame "ReliveKeyFrame" gives the lock back (reliveUnit).
    LockActionQueue(ACTION_TYPE_RELIVE);
    centre(phoenix);
    top->addChild(phoenix);
}

void BattleControl::showReliveLayer() {
    ZovGuiManager* gui = GuiManager::instance();
    TopUILayerBase* top = gui->getTopUILayer();
    Panel* panel = gui->getOrCreatePanel("SoloReliveLayer");
    if (panel == nullptr || top == nullptr) {
        return;
    }
    // A panel that already has a parent is left where it is, so repeated calls do not add it
    // twice.
    if (panel->getParent() == nullptr) {
        centre(panel);
        top->addChild(panel);
    }
}

void BattleControl::reliveUnit() {
    // The lock is given back here and not in revive, since showReliveAnimate also calls revive on
    // the path where it took none.
    unLockActionQueue(ACTION_TYPE_RELIVE);
    revive();
}

void BattleControl::revive() {
    if (_gameScene) {
        // The rules revive first, then the old unit views are removed, and only then does the
        // scene's reliveUnit run, on an empty unit layer.
        _gameScene->relive(true);
    }
    if (_battleScene == nullptr) {
        return;
    }
    if (engine::Node* units = _battleScene->getOrderLayer(BattleScene::kUnitLayer)) {
        units->removeAllChildren();
    }
    _battleScene->reliveUnit();
}

void BattleControl::showLostTipLayer() {
    ZovGuiManager* gui = GuiManager::instance();
    Panel* tip = gui->getOrCreatePanel("LoseBattleTip");
    if (tip == nullptr) {
        return;
    }
    centre(tip);
    gui->pushPanel(tip, true, nullptr);
}

void BattleControl::heroGoneAndRevert() {
    if (!GDController::instance()->getBossRepel() || _battleScene == nullptr) {
        return;
    }
    engine::Node* units = _battleScene->getOrderLayer(BattleScene::kUnitLayer);
    if (units == nullptr) {
        return;
    }
    const BaseUnit* boss = nullptr;
    // The boss is looked for in a pass of its own, since heroes may come before it among the
    // children and their line depends on its position.
    for (engine::Node* child : units->getChildren()) {
        auto* view = dynamic_cast<BaseUnit*>(child);
        if (view != nullptr && view->getUnitType() == BaseUnit::kBossKind) {
            boss = view;
            break;
        }
    }
    if (boss == nullptr) {
        return;
    }
    const engine::Vec2 p = boss->getPosition();
    for (engine::Node* child : units->getChildren()) {
        auto* view = dynamic_cast<BaseUnit*>(child);
        if (view == nullptr || view->getUnitType() != BaseUnit::kPlayerKind) {
            continue;
        }
        const engine::Vec2 q = view->getPosition();
        engine::Vec2 target;
        if (q.x == p.x) {
            // Straight above or below the boss the line has no slope: the
            // hero flies off sideways rather than to a point at infinity.
            target = engine::Vec2(q.x - kFieldSize, q.y);
        } else {
            // The line through boss and hero is followed 640 further in x, away from the boss.
            // With the boss at (320, 480) and a hero at (400, 160) the slope is -320 / 80 = -4;
            // the hero is lower on a falling line, hence to the right, so x = 1040 and y = 480 - 4
            // x 720 = -2400.
            const float slope = (q.y - p.y) / (q.x - p.x);
            const bool right = (slope > 0.0f && q.y > p.y) || (slope <= 0.0f && q.y < p.y);
            const float x = right ? q.x + kFieldSize : q.x - kFieldSize;
            target = engine::Vec2(x, p.y + slope * (x - p.x));
        }
        // Only the view is moved; the unit's tiles in the rules stay as they are.
        view->runAction(engine::MoveTo::create(kHeroRepelSeconds, target));
    }
}

void BattleControl::addUnitByLua(int kind) {
    if (_battleScene == nullptr) {
        return;
    }
    if (kind == kSceneUnitPlayer) {
        // The enemies' entrance takes no lock here, unlike the heroes' entrance below.
        _battleScene->EnemyAppear();
        _battleScene->arrowAppear();
        return;
    }
    engine::Node* units = _battleScene->getOrderLayer(BattleScene::kUnitLayer);
    // Taken before it is known whether a hero is missing; the unlock after the loop is set in
    // either case, so the pair holds even when nobody enters.
    LockActionQueue(ACTION_TYPE_LUA_CALL);
    float delay = 0.0f;
    if (_gameScene && units != nullptr) {
        for (const auto& [id, unit] : _gameScene->getEntryMap()) {
            if (unit->getType() != kSceneUnitPlayer) {
                continue;
            }
            // Views are laid out in the base geometry (layer 10010 is scaled).
            const engine::Vec2 centreAt = positionAt(unit->getPosList(), false);
            engine::EngineLog::log("hero pos %f %f", centreAt.x, centreAt.y);
            // Heroes already on show are skipped and add no delay, so a repeated call brings in
            // just the missing ones.
            if (getBaseUnitByID(id) != nullptr) {
                continue;
            }
            BaseUnit* view = BaseUnit::create(static_cast<int>(unit->getBaseId()), static_cast<int>(id),
                                              BaseUnit::kPlayerKind);
            if (view == nullptr) {
                continue;
            }
            view->initBloodBar();
            view->setPosition(engine::Vec2(centreAt.x + kFieldSize, centreAt.y));
            // The id serves as the node's tag as well.
            units->addChild(view, 0, static_cast<int>(id));
            view->setArrowVisible(true);
            view->runAction(engine::Sequence::create(
                {engine::DelayTime::create(delay), engine::MoveTo::create(kHeroEntrySeconds, centreAt)}));
            delay += kHeroEntryStep;
        }
    }
    // After the loop delay is one step past the last start. Three heroes start at 0, 0.1 and 0.2
    // s, the last arrives at 0.5 s, and the unlock comes at 0.3 + 0.3 = 0.6 s.
    delayUnLockActionQueue(delay + kHeroEntrySeconds, ACTION_TYPE_LUA_CALL);
    _battleScene->arrowAppear();
}

void BattleControl::addUnitBySkill(uint32_t unitId, uint32_t baseUnitId, const PosList& tiles) {
    if (_battleScene != nullptr) {
        _battleScene->addUnitBySkill(unitId, baseUnitId, tiles);
    }
}

void BattleControl::cacheSkill(uint32_t skillId) {
    // The skill's effects are a comma-separated list of ids, and each effect names up to three
    // animations.
    for (const std::string& part : tbx::listItems(tbx::skillbody(skillId).effect(), ",")) {
        const uint32_t effectId = tbx::itemUnsigned(part);
        const pb::skilleffect_effect& effect = tbx::skilleffect(effectId);
        for (uint32_t animation :
             {effect.castanimationid(), effect.ballisticanimationid(), effect.hitanimationid()}) {
            // An id of 0 means the effect has no animation for that part, so it is not looked up.
            if (animation != 0) {
                addCacheAnimate(animation);
            }
        }
    }
}

void BattleControl::addCacheAnimate(uint32_t animationId) {
    if (_battleScene == nullptr || _cachedAnimations.count(animationId) != 0) {
        return;
    }
    const std::string& file = tbx::animatedata(animationId).filename();
    auto* node = AnimateActionManager::instance()->createAniNode<SkillActionAnimate>(file.c_str());
    if (node == nullptr) {
        return;
    }
    node->setTag(static_cast<int>(animationId));
    _battleScene->addEffectToScene(node, BattleScene::kCacheLayer);
    // Stopped and hidden after it has been added, so the stored node neither plays nor shows in
    // the scene.
    node->stopAllActions();
    node->setVisible(false);
    // Recorded only after success, so an animation whose node could not be created is tried again
    // at the next request.
    _cachedAnimations.insert(animationId);
}
