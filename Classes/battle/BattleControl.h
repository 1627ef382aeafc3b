#pragma once
// The battle controller: the battle's rules (its GameScene, at most one at a
// time) and their presentation: the battle scene it shows them on, the
// action queue that plays their records, the mapping between tiles and
// screen positions, the battle's life cycle from the map load to its exit,
// and the shared battle effects (bullet time, the fight speed, the screen
// shake, the dark layer, combo statistics, revival, healing numbers, heroes
// placed by the scripts, preloaded skill animations). Main thread only; its
// `update` is called every frame by the shell's frame driver.
//
// Two geometries: the base one (4 x 4 cells of 160 x 160 on a 640 x 640
// field), in which unit views and effects are laid out, and the area one
// (n x n cells of 640 / n), the real battle area; the battle scene scales
// its layers by 4 / n so that base content fills the area. A flag picks one:
// true the area geometry, false the base geometry. Row 0 is the top row.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "ActionSink.h"
#include "BattleActionQueue.h"
#include "BattleSkillManager.h"
#include "BattleTypes.h"
#include "Singleton.h"
#include "UnitArrowLayer.h"
#include "engine/core/Geometry.h"

class BaseActionCmd;
class BattleClock;
class BattleScene;
class GameScene;
struct stHpChangeData;
struct stItemCollect;
namespace battle {
class BattleViewServices;
}

class BattleControl : public Zov::Singleton<BattleControl> {
  public:
    // The action whose tag the screen shake carries on the scene's root.
    static constexpr int kShakeTag = 1000;
    static constexpr float kBulletTimeScale = 0.02f;

    BattleControl();
    ~BattleControl() override;

    // Every frame: while in battle, the action queue's clock, due unlocks
    // and records.
    void update(float dt);

    // What the view asks of the areas above it (null: the defaults).
    // Process-wide; not owned.
    static void setServices(battle::BattleViewServices* services);
    static battle::BattleViewServices& services();

    // The battle scene: at most one; creating a new one deletes the old first.
    // A new scene hands its records to the action queue; replacing or deleting
    // the scene ends the in-battle state.
    GameScene* getGameScene() const { return _gameScene.get(); }
    void createSceneMap(uint32_t mapId);
    void deleteGameScene();
    void deleteSceneMap() { deleteGameScene(); }
    // The clock of the battles created from now on (null: the system clock).
    // Not owned.
    void setBattleClock(BattleClock* clock) { _clock = clock; }

    // --- geometry --------------------------------------------------------
    // Tiles per side of the current area (4 until a map sets it); 0 and
    // sides above the rules' grid limit are refused for the base 4.
    uint32_t getBattleTileNum() const { return _battleTileNum; }
    void setBattleTileNum(uint32_t n);
    float getTileScale() const { return _tileScale; }
    void setTileScale(float scale) { _tileScale = scale; }
    const engine::Size& getTileCellSize(bool area) const { return area ? _areaCellSize : _baseCellSize; }
    const engine::Size& getTileSceneSize(bool area) const { return area ? _areaSceneSize : _baseSceneSize; }
    const engine::Size& getTileSize(bool area) const { return area ? _areaTileCount : _baseTileCount; }
    // The bottom-left corner of a tile; the rows counted are the area's.
    engine::Vec2 positionAt(const engine::Vec2& tile, bool area) const;
    // The mean of the tiles' centres (a unit covering several tiles); the
    // zero point for none.
    engine::Vec2 positionAt(const std::vector<engine::Vec2>& tiles, bool area) const;
    engine::Vec2 positionAt(const PosList& tiles, bool area) const;
    engine::Vec2 tileCenterPoint(const engine::Vec2& tile, bool area) const;
    // The tile under a point: a point on a row's lower edge belongs to that
    // row, a point above the field gives row -1.
    engine::Vec2 tileAtPosition(const engine::Vec2& point, bool area) const;
    // The tile of a unit view's position (laid out in the base geometry on a
    // field of the area's rows).
    engine::Vec2 unitPosToTile(const engine::Vec2& point) const;
    // The node tag of a per-tile object of a kind: kind x 1000000 + y x 10000
    // + x; and back.
    static int tileToTagByType(const engine::Vec2& tile, int kind);
    static engine::Vec2 tagToTileByPos(int tag, int kind);
    bool checkTileInScreen(const engine::Vec2& tile) const;
    // A touch point in the battle field's space; the point itself without a
    // battle scene.
    engine::Vec2 touchPointToScene(const engine::Vec2& point) const;
    // The unit view of an id, or null.
    BaseUnit* getBaseUnitByID(uint32_t id) const;

    // --- the action queue --------------------------------------------------
    // Offers an action to the battle's action queue, which owns what it takes.
    // It refuses every action while no battle scene exists or pushing is
    // locked. While a driver's sink is installed (the host's battle mode) the
    // actions go to it instead of the view. Answers whether it was taken.
    bool pushActionCmd(std::unique_ptr<BaseActionCmd> action);
    void setLockPush(bool locked) { _actionQueue.setLockPush(locked); }
    bool getLockPush() const { return _actionQueue.getLockPush(); }
    // Where the actions go instead of the view (null: the view's queue). Not
    // owned.
    void setActionSink(ActionSink* sink) { _sink = sink; }
    // The queue as the battle scene's sink.
    ActionSink& actionQueue() { return _queue; }
    BattleActionQueue& getActionQueue() { return _actionQueue; }
    void LockActionQueue(int type) { _actionQueue.LockActionByType(type); }
    void unLockActionQueue(int type) { _actionQueue.unLockActionByType(type); }
    void delayUnLockActionQueue(float seconds, int type) {
        _actionQueue.delayUnLockActionByType(type, seconds);
    }
    bool checkActionQueueLock() const { return _actionQueue.checkActionLock(); }
    // Input must be ignored: a lock is held, an action waits or runs, or
    // pushing is blocked.
    bool checkTouchEventLock() const;

    // --- the battle's life cycle -----------------------------------------
    // The node of the scene "gameMapScene" (autoreleased, and retained here
    // as the battle scene); the battle left before is cleared first.
    BattleScene* createBattleScene();
    // The transition into the battle has finished: the map loads into the
    // battle scene, and a battle whose map data came first starts now.
    void enterBattleScene(int mapId);
    // The rules' battle has been built from the map data: in battle, the
    // queue takes actions again and keeps the battle's game type, the combo
    // counts and the view's generator start afresh, and the scene plays the
    // start. Without a loaded battle scene the scene's start waits for
    // enterBattleScene.
    void gameStart();
    // The game type of the battle started last (1 before any).
    uint32_t getBattleType() const { return _battleType; }
    // The battle's end is shown once: the win, or the loss (none in a Dav
    // Ozedi battle).
    void gameOver(bool win);
    // The rest of the battle is played without being shown: the queue is
    // cleared and blocked and the server asked to skip.
    void skipBattle();
    void clearLastBattle();
    // Leaves the battle view. For the main screen (true) the battle is
    // cleared and the scene "GameMainUi" comes back; otherwise the battle
    // scene is kept and the guild battle flag set. Both delete the rules'
    // battle.
    void exitBattleScene(bool toMainScreen);
    // Leaves a guild battle for the guild scene and its dungeon screen.
    void exitToLegionSence();
    // After a network error: the battle cleared, the guild battle flag set,
    // the rules' battle deleted.
    void clearWhenNetError();

    // A battle is in progress (from gameStart until it is cleared or its
    // scene replaced); its intro is playing; a guild battle is on.
    bool getInBattle() const { return _inBattle; }
    void setInBattle(bool on) { _inBattle = on; }
    bool getInIntro() const { return _inIntro; }
    void setInIntro(bool on) { _inIntro = on; }
    bool getGuildBattle() const { return _guildBattle; }
    void setGuildBattle(bool on) { _guildBattle = on; }
    bool getGameOver() const { return _gameOver; }
    void setGameOver(bool on) { _gameOver = on; }
    bool getSkipBattle() const { return _skipBattle; }
    void setSkipBattle(bool on) { _skipBattle = on; }
    int getMapId() const { return _mapId; }
    void setMapId(int id) { _mapId = id; }

    // The battle's view while one is shown (retained), or null.
    BattleScene* getBattleScene() const { return _battleScene; }
    void setBattleScene(BattleScene* scene);

    // --- effects -----------------------------------------------------------
    // Bullet time: the scheduler runs 50 times slower until its end, which
    // restores the fight speed; an end in the start's millisecond ends it
    // again 0.02 s later.
    void BulletTimeStart();
    void BulletTimeEnd();
    // The scheduler's time scale, and the speed bullet time returns to.
    void setFightSpeed(float speed);
    float getFightSpeed() const { return _fightSpeed; }
    // Shakes the current scene's root after a delay (tag kShakeTag);
    // StopShake puts it back at (0, 0).
    void ShakeScreenExtend(float duration, float strengthX, float strengthY, float delay, float last);
    void StopShake();
    // The battle scene's dark layer (10007).
    void showDarkLayer();
    void hidenDarkLayer();
    // Combined attacks on the enemies' side, by their number of hit entries.
    void addComboCount(int entries) { ++_comboCounts[entries]; }
    int getComboCount(int entries) const;
    void clearComboCount() { _comboCounts.clear(); }
    // Counts down the buff rounds of one side's shown units.
    void updateBuffState(bool playerSide);
    // The healing numbers over the shown units and their HP bars.
    void cureUnit(const std::vector<stHpChangeData>& changes);
    // An enemy's drops as an item box on its tile (the flag-stone layer,
    // 10011), holding 1013 while it plays; in a reward battle (scene type
    // 10) it holds nothing and counts no pick-up.
    void itemDrop(const stItemCollect& record);
    // The boss transformation animation (1033's lock for its length).
    void bossTransfrom();
    // Revives bought in the running battle, and the revive animation, which
    // holds 1047 until its key frame "ReliveKeyFrame" revives the heroes
    // (reliveUnit). Without the animation the revive comes at once.
    int getReliveNum() const { return _reliveNum; }
    // The revive offer (1047): the panel "SoloReliveLayer" over the top UI
    // layer, once.
    void showReliveLayer();
    void setReliveNum(int value) { _reliveNum = value; }
    void showReliveAnimate();
    void reliveUnit();
    // The defeat tips, once the defeat animation has ended.
    void showLostTipLayer();
    // The heroes fly off along their line to the boss (when the scripts ask
    // for the boss's repel).
    void heroGoneAndRevert();
    // The scripts' units: kind 2 the enemies' entrance; any other kind brings
    // the heroes not yet shown in from the right, holding 1045 meanwhile.
    void addUnitByLua(int kind);
    void addUnitBySkill(uint32_t unitId, uint32_t baseUnitId, const PosList& tiles);
    // Preloads the animations of a skill's effects, each once per battle,
    // into the battle scene's hidden store (10017).
    void cacheSkill(uint32_t skillId);
    void addCacheAnimate(uint32_t animationId);

    // The skill presentation of 1010.
    BattleSkillManager& getSkillManager() { return _skillManager; }

    // The view's own generator of presentation chance (shakes, hits), seeded
    // from the device clock at gameStart; never the battle's random list.
    std::mt19937& viewRandom() { return _viewRandom; }

  private:
    // The rules' battle's sink: what it pushes takes the controller's way
    // (the view's queue, or a driver's sink).
    class Queue : public ActionSink {
      public:
        explicit Queue(BattleControl& control) : _control(control) {}
        void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override;

      private:
        BattleControl& _control;
    };

    // The resets every way out of a battle shares; the battle scene is
    // released unless kept.
    void resetBattle(bool keepScene);
    // The scene's start (treasure battles have their own).
    void startScene();
    // The heroes come back, without the revive animation's lock.
    void revive();

    std::unique_ptr<GameScene> _gameScene;
    BattleClock* _clock = nullptr;
    BattleActionQueue _actionQueue{*this};
    BattleSkillManager _skillManager;
    Queue _queue{*this};
    ActionSink* _sink = nullptr;
    uint32_t _battleType = kGameTypeStage;
    bool _inBattle = false;
    bool _inIntro = false;
    bool _guildBattle = false;
    bool _gameOver = false;
    bool _skipBattle = false;
    bool _startPending = false;  // gameStart came before the map was loaded
    int _mapId = 0;
    int _reliveNum = 0;
    BattleScene* _battleScene = nullptr;
    float _fightSpeed = 1.0f;

    uint32_t _battleTileNum = 4;
    float _tileScale = 1.0f;
    engine::Size _areaCellSize{160.0f, 160.0f};
    engine::Size _areaSceneSize{640.0f, 640.0f};
    engine::Size _areaTileCount{4.0f, 4.0f};
    engine::Size _baseCellSize{UnitArrowLayer::kBaseCellSide, UnitArrowLayer::kBaseCellSide};
    engine::Size _baseSceneSize{640.0f, 640.0f};
    engine::Size _baseTileCount{4.0f, 4.0f};

    std::map<int, int> _comboCounts;       // hit entries -> combined attacks
    std::set<uint32_t> _cachedAnimations;  // preloaded into 10017
    uint64_t _bulletTimeStart = 0;         // ms of the device clock
    std::mt19937 _viewRandom;
};
