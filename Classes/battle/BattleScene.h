#pragma once
// The layer a battle is drawn on. Loading a map gives it a root layer with
// eighteen order layers, tagged and z-ordered 10000-10017, one per kind of
// content; the ten that hold content laid out in the base geometry are
// scaled by the controller's tile scale, so a battle area of any size fills
// the same 640-pixel field, and 10017, the store of preloaded animations, is
// hidden. It draws what the controller, the action queue's handlers, the
// HUD and the scripts ask for: the backgrounds and the floor, the move area
// and its markers, the skill areas, the combo display, flag stones, summoned
// units, the round banners and the defeat. It decides nothing: the rules
// decide, the action queue paces, and this layer shows.
//
// Layouts and pictures named by tables (`mapdata` `bg_1`-`bg_3`) are read
// through the resource manager, which refuses absolute names and ".." parts;
// a refused name is a missing layout. `battle_bg` and `down_bg` name frames
// of the frame cache.
//
// The sequences (the start, area changes, revival) are played as scene
// events through the action queue. Touches on the field go to the unit
// view on the touched tile (BattleSceneTouch.cpp) and are told to the
// scripts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "BaseUnit.h"
#include "BattleSceneLayer.h"
#include "BattleTypes.h"
#include "engine/nodes/Layer.h"

struct SceneEvent;
struct stClientSkillEffect;
struct stCombData;
struct PositionCloseInfo;

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class BattleScene : public engine::Layer {
  public:
    static constexpr int kFirstOrderLayer = 10000;
    static constexpr int kFarBackgroundLayer = 10000;
    static constexpr int kMiddleBackgroundLayer = 10001;
    static constexpr int kFloorLayer = 10002;
    static constexpr int kNearBackgroundLayer = 10003;
    static constexpr int kEnemyMoveLayer = 10004;
    static constexpr int kPlayerMoveLayer = 10005;
    static constexpr int kBlockLayer = 10006;
    static constexpr int kDarkLayer = 10007;
    static constexpr int kMoveMarkLayer = 10008;
    static constexpr int kHudLayer = 10009;
    static constexpr int kUnitLayer = 10010;
    static constexpr int kFlagStoneLayer = 10011;
    static constexpr int kSkillAreaLayer = 10012;
    static constexpr int kComboLayer = 10013;
    static constexpr int kUnitEffectLayer = 10014;
    static constexpr int kSkillNumberLayer = 10015;
    static constexpr int kTopEffectLayer = 10016;
    static constexpr int kCacheLayer = 10017;
    static constexpr int kLastOrderLayer = 10017;
    static constexpr int kHudTag = 1;
    // On the backgrounds' layers: the holder of the two copies, and the second copy.
    static constexpr int kBackgroundHolderTag = 1;
    static constexpr int kSecondBackgroundTag = 2;
    // On a move or skill-area layer: its batches.
    static constexpr int kFirstBatchTag = 1;
    static constexpr int kSecondBatchTag = 2;
    // On the move-mark layer.
    static constexpr int kMoveFromTag = 99;
    static constexpr int kMoveToTag = 98;
    // Per-tile node kinds (BattleControl::tileToTagByType).
    static constexpr int kPlayerTileKind = 1;
    static constexpr int kEnemyTileKind = 2;
    static constexpr int kWarningTileKind = 3;
    static constexpr int kFlagStoneTileKind = 4;

    static BattleScene* create();
    ~BattleScene() override;

    bool init() override;
    // Stops every action of the scene (pending delayed calls too).
    void onExit() override;

    virtual void onCreate() {}
    virtual int getMapId() const { return _mapId; }
    virtual void setMapId(int id) { _mapId = id; }

    // --- touches (BattleSceneTouch.cpp) ------------------------------------------------
    // Refused while the queue holds a lock or pushing is blocked (a skipped
    // battle). A touch on a tile is told to the scripts (Lua event 9); on a
    // unit's tile it goes to the unit's view, or, as the second tap on the
    // same view within 250 ms of the first's start (the device clock), is
    // that view's double tap. Outside the field it is taken and does nothing.
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    // The touched view ends its touch without a move; no script event.
    void ccTouchCancelled(engine::Touch* touch) override;
    BaseUnit* getTouchedUnit() const { return _touchedUnit; }
    BaseUnit* getLastReleasedUnit() const { return _lastReleasedUnit; }
    static constexpr int64_t kDoubleClickMicroseconds = 250000;

    // --- the map ----------------------------------------------------------------
    // A new root layer for the map: the tile number of its `mapdata`
    // `BattleArea`, the order layers, the backgrounds, the floor, the HUD,
    // the per-tile sprites and the preloaded animations, placed on the
    // screen; the move area hidden.
    void loadGameMap(int mapId);
    void initOrderLayer();
    void loadSceneBkg();
    void loadGameScene();
    void loadUnit() {}
    void cacheComboAni();
    virtual void clearGameScene() {}

    // --- lookups ------------------------------------------------------------------
    // The order layer of a tag, or null (none before loadGameMap).
    engine::Node* getOrderLayer(int tag) const;
    // The HUD (tag 1 on 10009), or null.
    BattleSceneLayer* getUiLayer() const;
    // The unit view of an id on 10010, or null.
    BaseUnit* getBaseUnitByID(uint32_t id) const;
    // Adds a node to the order layer of a tag; nothing without either.
    void addEffectToScene(engine::Node* node, int tag);
    // A touch point in the root layer's space; (0, 0) before loadGameMap.
    engine::Vec2 touchPointToScene(const engine::Vec2& point) const;
    // The floor on screen and its copy for scrolling (10002), or null.
    engine::Sprite* getFrontFloor() const { return _frontFloor; }
    engine::Sprite* getBackFloor() const { return _backFloor; }
    // Layout name -> 1 plain animation node, 2 battle animation node.
    const std::map<std::string, int>& getAnimationCacheList() const { return _animationCache; }

    // --- overlays -----------------------------------------------------------------
    // The tiles a unit may move to, on the player's (10005) or the enemies'
    // move layer (10004).
    void showMoveArea(const std::vector<PositionCloseInfo>& tiles, bool playerSide);
    void hidenMoveArea();
    // The marks of a drag's start and end tiles; the end blinks when the
    // unit can reach it.
    void showMoveTarget(const engine::Vec2& from, const engine::Vec2& to, bool reachable);
    void hidenMoveTarget();
    // What a skill hits, on the skill-area layer (10012): the tiles of the
    // effect its `skillbody` `warningAreaID` names.
    void showSkillArea(const stClientSkillEffect& effect, bool playerSide, bool bossWarning);
    // What a skill would hit if released: the rules compute a preview,
    // which is shown and deleted; the battle is left as it was.
    void showSkillArea(uint32_t skillId, uint32_t casterId, const engine::Vec2& tile, bool playerSide,
                       bool bossWarning);
    // Hides every marker but those a boss's warning holds; with
    // clearWarnings the warnings go first.
    virtual void hidenSkillAreaAndCleanUp(bool clearWarnings);
    void hidenSkillArea() { hidenSkillAreaAndCleanUp(false); }
    // hidenSkillArea after 0.5 s, whatever it is given (every caller gives 0.5).
    void delayHidenSkillArea(float seconds);
    // The combinations a move would make, on the combo layer (10013).
    void showComboInfo(const std::vector<stCombData>& combinations);
    virtual void hidenComboInfo();
    void showComboArrow(uint32_t partnerId, const engine::Vec2& from, const engine::Vec2& to,
                        uint32_t direction);
    // The combo label of a unit follows it to a point.
    void showComboChange(uint32_t unitId, const engine::Vec2& point);
    void stopLockTarget();
    void showExchangeIcon(const std::vector<uint32_t>& unitIds, int feature);
    void hidenExchangeIcon();

    // --- objects and units ------------------------------------------------------------
    // A flag stone on the layer 10011 at a tile: who 2 places one (a
    // script), 0 breaks it (an enemy took it), 1 lets a hero take it.
    virtual void pickFlagStone(const engine::Vec2& tile, int who, uint32_t stoneKind, bool pickFlag,
                               uint32_t itemId);
    // A summoned unit's view at the tiles, made when missing; unit id 0 (a
    // summon that placed no unit) makes nothing.
    virtual void addUnitBySkill(uint32_t unitId, uint32_t baseUnitId, const PosList& tiles);

    // --- banners and ends ----------------------------------------------------------------
    void showPlayerRound();
    void showNpcRound();
    // The defeat: "lose", then in types 1, 2, 4 and 6 the defeat tips as a
    // scene event once it has played.
    virtual void gameLost();
    void gameLostAnifinish();
    // The victory: the scheduler back at speed 1.
    virtual void gameWin();
    // Holds the queue for a time (the caller locked 1020).
    void actionWaitTime(float seconds);
    void HandleActionFin();
    // Ends bullet time again (the controller's BulletTimeEnd).
    void BulletTimeEnd();

    // --- the sequences (BattleSceneSequences.cpp) ------------------------------------------
    // Each starter pushes its steps, one scene event (1020) per step, in
    // order; a step that plays holds 1020 until it is over.
    virtual void gameStart();
    virtual void treaGameStart();
    void moveToNextArea(bool bossArea);
    void moveToNormalArea();
    void moveToEliteArea();
    void moveToBossArea();
    virtual void reliveUnit();
    // Runs an event's step while the controller holds a battle.
    void executeSceneEvent(SceneEvent* event);

    // The steps.
    void sceneInitLuaCall();
    void areaInitLuaCall();
    void gameStartAni();
    void flagstoneAppear();
    void blockAppear();
    void blockDisAppear();
    virtual void EnemyAppear();
    void heroEnterScene();
    virtual void arrowAppear();
    void arrowDisAppear();
    void showRelation();
    void areaLuaCall();
    void startAutoFight();
    void treaStartTimeAni();
    void treaTimeUpdateStart();
    void showAreaChange();
    void enterBossAreaWarning();
    void heroJumpToNextArea();
    void heroMoveToEliteArea();
    void reliveFinish();
    // Inner operations of the scrolls.
    void heroJump();
    void scrollSceneFin();
    void scrollEliteAreaFin();
    // One background leg from the tracked x of a layer's holder (see the .cpp).
    engine::FiniteTimeAction* getScrollAction(int layerTag, float fraction, float duration);
    void cacheBossSkill(uint32_t baseUnitId);
    // The skill ids of the unit row's `bossskill` list, each a whole id.
    static std::vector<uint32_t> bossSkillsOf(uint32_t baseUnitId);

  protected:
    BattleScene() = default;

  private:
    // The steps of loadGameScene.
    void placeFloors(const std::string& background, const engine::Size& visible);
    void placeHud(const engine::Size& visible, float offset);
    void placeSkillMarkers(int columns, int rows);
    // Holds the lock of a type for an animation's run, when there is one.
    void holdFor(int type, float seconds) const;
    void setFloors(engine::Sprite* front, engine::Sprite* back);

    // The tile under a touch, in the area's geometry.
    engine::Vec2 touchTile(engine::Touch* touch) const;
    void tileEvent(const char* name, const engine::Vec2& tile) const;
    void setTouchedUnit(BaseUnit* unit);
    void setLastReleasedUnit(BaseUnit* unit);

    engine::Layer* _rootLayer = nullptr;    // retained, and a child
    BaseUnit* _touchedUnit = nullptr;       // retained
    BaseUnit* _lastReleasedUnit = nullptr;  // retained
    int64_t _lastTouchTime = 0;             // microseconds of the device clock
    engine::Sprite* _frontFloor = nullptr;  // retained
    engine::Sprite* _backFloor = nullptr;   // retained
    std::map<std::string, int> _animationCache;
    int _mapId = 0;
    std::map<int, float> _backgroundX;  // background layer -> its holder's tracked x
};
