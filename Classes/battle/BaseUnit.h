#pragma once
// A unit on the battle screen: a node on the battle scene's unit layer
// (10010), tagged with the battle unit's id, of its kind: a hero of the
// player's side (1, PlayerUnit), an enemy (2, EnemyUnit) or a boss (3,
// BossUnit); any other kind gives a plain BaseUnit. It is laid out in the
// base geometry: its size is the base cell (a boss row's twice that), its
// anchor its centre, so its position is the centre of the tiles it covers.
//
// Inside it, at its centre: the body holder (z 1) with the unit's body (the
// layout `unitdata` `artRes`, a boss row's with "22" after it), its HP bar at
// (0, -h / 4), the feature icon (not a boss's) at (-53, -h / 4) and the
// direction arrows at (10 - w / 2, 10 - h / 2); a hero's holder is mirrored.
// The buff holder (z 9) keeps the buff icons down the left edge (debuffs,
// `buffOrDebuff` 2) and the right edge. Child tags: 8 the swap icon, 9 the
// target lock, 10 the fire ring.
//
// The view shows what it is told and decides nothing of the battle: the
// action queue's steps, the skills and the scene's sequences call it; every
// number it shows comes from the record it is handed or from the rules'
// unit's HP, attack and star. Its chances (sides, offsets, flight times)
// come from the view's own generator (BattleControl::viewRandom). Several
// animations are layouts with a slot for the body: the view lends its body
// holder to the animation for the timeline's length ("attack", "demage",
// "jump", "areajump"; a boss's "boss_show" and "win") and takes it back when
// the timeline ends. The numbers and deaths are in BaseUnitCombat.cpp, the
// touches the battle scene hands on in PlayerUnitTouch.cpp. What needs the
// battle scene does nothing while there is none. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "AnimateNode.h"
#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

struct stAttackSingleData;
struct stSkillEffectData;
class GamePlayerBloodBar;
struct stCombData;
class UnitArrowLayer;

namespace engine {
class FiniteTimeAction;
class Sprite;
class Touch;
}  // namespace engine

class BaseUnit : public engine::Node, public AnimateCompletedDelegate {
  public:
    enum Kind : int {
        kPlayerKind = 1,
        kEnemyKind = 2,
        kBossKind = 3,
    };
    static constexpr int kExchangeIconTag = 8;
    static constexpr int kLockTargetTag = 9;
    static constexpr int kFireTag = 10;
    static constexpr int kBodyHolderZ = 1;
    static constexpr int kBuffHolderZ = 9;
    static constexpr int kFeatureIconZ = 11;
    // A buff icon's round counter.
    static constexpr int kBuffCounterTag = 1;
    // The `buffdata` `type` of the scope seal, whose value is the scope the
    // arrows show while it lasts.
    static constexpr uint32_t kScopeSealBuffType = 18;

    // A new autoreleased view of the kind's class, or null when it cannot be
    // set up.
    static BaseUnit* create(int baseUnitId, int kind);
    // The same, given the unit's id, also as its tag.
    static BaseUnit* create(int baseUnitId, int unitId, int kind);
    ~BaseUnit() override;

    // The base unit id and kind, the holders, the feature icon, the body
    // and the arrows; false when the body cannot be made ("create Unit body
    // error NAME").
    virtual bool initBaseUnit(int baseUnitId, int kind);

    int getBaseUnitId() const { return _baseUnitId; }
    void setBaseUnitId(int id) { _baseUnitId = id; }
    int getUnitId() const { return _unitId; }
    void setUnitId(int id) { _unitId = id; }
    int getUnitType() const { return _unitType; }

    // --- set-up -------------------------------------------------------------
    // The HP bar of the rules' unit of the view's id (none without one), at
    // its current HP; the feature icon shows only once the unit's star has
    // reached the row's `featureUnlock`.
    virtual void initBloodBar();
    // The HP bar runs to hp (whole points).
    virtual void setUnitBlood(uint32_t hp);
    // Mirrors the body holder (its camera eye at z -1); false changes nothing.
    void setFlipX(bool flip);

    // --- arrows ---------------------------------------------------------------
    virtual void setArrowVisible(bool visible);
    // Shows a scope at once, or with the old set hiding first.
    virtual void setArrowDir(int scope, bool animated);
    // Where a combo's sword starts for a direction (1-8), from the view's
    // centre.
    virtual engine::Vec2 getArrowPosition(int direction) const;

    // --- presentation ---------------------------------------------------------
    // Each that plays an animation returns its run time (0 without one).
    // Sound 22000 (a hero) or 21000, the "monster_show" mark on 10014; shown.
    virtual void appear();
    // appear after that many seconds.
    void delayAppear(float seconds);
    // "attack" ("attack_boss" for a boss) turned to the direction (1-8), the
    // body turned back so it stays upright; sound 31000.
    virtual float attack(int direction);
    // "behit" ("behit_boss").
    virtual float hurt();
    // A skill's hit effect: the `animatedata` row's layout on the scene's
    // order layer of its `order`, at the view.
    virtual void hurt(int animationId);
    // "combojump", then the fire ring and the body growing.
    virtual float jump();
    // "areajump" after sound 22004.
    void moveArea();
    // The target mark "attackscale" (tag 9) holds the body until
    // stopLockTarget.
    virtual void lockTarget();
    virtual void stopLockTarget();
    // The fire ring "combo_fire" (tag 10, z -1, 30 above the centre).
    void showFire();
    virtual void hideFire();
    // The body to 1.2 in 0.2 s, and back to 1.0 in 0.15 s.
    void bodyScaleBig();
    virtual void bodyScaleNormal();
    // The row's `attackShow` layout at the view on 10014.
    virtual void showAttackLight();
    // The swap mark (tag 8): "images/help.png" for feature 2, else
    // "images/attract.png"; kept when already shown.
    virtual void showExchangeIcon(int feature);
    virtual void hidenExchangeIcon();
    void BulletTimeStart();
    void BulletTimeEnd();

    // --- buffs -----------------------------------------------------------------
    // Shows a buff (or its new rounds) with its round counter, after `delay`
    // seconds, and its tip; a scope seal shows `value` as the arrows' scope.
    void addPlayerBuff(uint32_t buffId, int rounds, int value, float delay);
    // A scope seal's end gives the arrows the row's `actionType` back.
    void removeBuff(uint32_t buffId);
    // Each icon at its place in buff-id order, its counter at its rounds.
    void relayoutBuff();
    // The end of the unit's side's round: a buff with more than one round
    // left loses one, the others go.
    virtual void reduceBuffRound();
    void clearBuff();
    // The buff's name rising over the view on 10014: green for a buff
    // (`buffOrDebuff` 1), red otherwise.
    void showBuffTipAni(uint32_t buffId);
    const std::map<uint32_t, int>& getBuffs() const { return _buffs; }
    int getLeftBuffCount() const { return _leftBuffCount; }

    // --- numbers (BaseUnitCombat.cpp) --------------------------------------------
    // The attack of the rules' unit (not the argument), over the view.
    virtual void showAttack(uint32_t attack);
    // The combination ratio over the target, "x%.2f"; kept until hideRatio.
    virtual void showRatio(float ratio);
    virtual void hideRatio();
    // An attacker's attack counting from one value to the next in 0.2 s,
    // the number growing to min(1.7, (ratio + 3) / 4); kept until
    // hideAttackRatio, which lets it sink and fade.
    virtual void showAttackRatio(uint32_t from, uint32_t to, float ratio);
    virtual void hideAttackRatio();
    // One attacker's strikes on this view: "miss", or its damage split over
    // its hits, with "crittxt" and "crit" for a critical strike.
    virtual void demage(const stAttackSingleData& strike);
    // The flight of a damage number: flags 1 and 2 critical (three hops), 4
    // and 8 normal (two slides), 16 and 32 a drop and a slide; 1, 8 and 16
    // to the left, the others to the right; it fades and goes.
    engine::FiniteTimeAction* getBloodAction(int flags);
    // A skill's damage number at the tile and the HP bar (a boss's only goes
    // down).
    void skillDemage(const stSkillEffectData& item, const engine::Vec2& tile);
    // The healing number "num_cure" at the view's tile and the HP bar.
    void cureUnit(uint32_t amount, uint32_t hp);
    // The combo counter counting to the total, the effects of the hit count
    // (2: sound 31000; 3: 31001, 31003 and "combo_6"; 4: 31002, 31004 and the
    // "combo_8" effects; 5-8 the effects only) and the `battlecombo` row's
    // shake.
    virtual void showMultipleCombo(uint32_t totalTimes, uint32_t hitCount);

    // --- death (BaseUnitCombat.cpp) ----------------------------------------------
    // Holds 1003 until deathAniFin: knocked flying (a copy of the body
    // bouncing off three walls of the field in bullet time) or faded out in
    // 0.5 s; then the unit's death voice.
    virtual void death(bool flyAway, const engine::Vec2& direction);
    // Lua event 2 with the base unit id, 1003 given back, the view leaves.
    void deathAniFin();
    // The flight of a knocked-flying body along a direction (the field is the
    // unit layer's visible part): three wall hits, each with its smoke, and a
    // last leg past the edge at 2500 points a second; a leg that meets no
    // wall ends the flight where it is. Then deathAniFin.
    void hitFly(engine::Node* node, const engine::Vec2& direction);
    // Where the ray from a point along a direction leaves the field (left,
    // top, right, bottom edge tried in turn), with the line's intercept;
    // false when it meets none (a ray from a corner, a vertical one).
    bool getCrossPoint(const engine::Vec2& direction, const engine::Vec2& from, float& intercept,
                       engine::Vec2& point) const;
    // The next wall hit's smoke "impactsmoke", turned to face off its wall.
    void rotateSmoke(engine::Node* node);
    const std::vector<engine::Vec2>& getBouncePoints() const { return _bouncePoints; }

    // --- touches (the battle scene hands them on, PlayerUnitTouch.cpp) ----------
    // A touch that began on the view's tile; false refuses it (a plain view
    // takes none). An accepted touch's moves and end come to the view.
    virtual bool unitTouchBegan(engine::Touch* /*touch*/) { return false; }
    virtual void unitTouchMove(engine::Touch* /*touch*/) {}
    // A second tap on the view soon after the first.
    virtual void unitDoubleClick(engine::Touch* /*touch*/) {}
    virtual void unitTouchEnd(engine::Touch* /*touch*/) {}
    // The system took the touch away: what it showed goes and nothing moves.
    virtual void unitTouchCancel(engine::Touch* /*touch*/) {}
    // A battle that is not over, a tile on the field, and one of the unit's
    // reachable tiles.
    bool checkMoveTarget(const engine::Vec2& tile) const;

    // --- moves -------------------------------------------------------------------
    // Slides to a point (enemies and heroes; nothing here).
    virtual void moveToPos(const engine::Vec2& /*point*/) {}
    // Walks to a point of the map (heroes).
    virtual void moveToPosAI(const engine::Vec2& /*point*/) {}
    // Slides aside to a point in 0.5 s, eased out (a swap's preview).
    virtual void exchangeToPos(const engine::Vec2& point);
    // The end of a slide: the move area goes and 1001 is given back.
    void delayUnLockMoveArea();

    // The end of a timeline of an animation the body is lent to.
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    // --- parts ------------------------------------------------------------------
    engine::Node* getBodyHolder() const { return _bodyHolder; }
    AnimateNode* getBody() const { return _body; }
    engine::Node* getBuffHolder() const { return _buffHolder; }
    GamePlayerBloodBar* getBloodBar() const { return _bloodBar; }
    engine::Sprite* getFeatureIcon() const { return _featureIcon; }
    UnitArrowLayer* getArrowLayer() const { return _arrowLayer; }

    // Leaving the stage ends any lending: the animation holding the body
    // forgets the view, which it would otherwise keep alive.
    void onExit() override;

  protected:
    BaseUnit() = default;
    // Runs initBaseUnit on a new view and autoreleases it; deletes it and
    // answers null when that fails.
    template <class T>
    static T* made(T* unit, int baseUnitId, int kind) {
        if (!unit->initBaseUnit(baseUnitId, kind)) {
            delete unit;
            return nullptr;
        }
        unit->autorelease();
        return unit;
    }
    // The body layout into the body holder; false when it cannot be made.
    virtual bool initBody();
    // Lends the body holder to an animation placed at the view's centre as
    // its default node (the view then hears the animation's ends, when
    // `listen`); an earlier lending ends unheard.
    void lendBody(AnimateNode* node, bool listen);
    // Takes the body holder back from the animation it is lent to, upright,
    // at the view's centre.
    void takeBodyBack(AnimateNode* node);
    // The base-geometry centre of the tile the view stands on.
    engine::Vec2 tileCentre() const;

  private:
    void setBlood(int hp);
    // The icon's place for the n-th buff of its edge (from 1).
    engine::Vec2 buffPosition(bool left, int n) const;

    int _baseUnitId = 0;
    int _unitId = 0;
    int _unitType = 0;
    std::map<uint32_t, int> _buffs;  // buff id -> rounds left
    int _leftBuffCount = 0;
    std::vector<engine::Vec2> _bouncePoints;
    engine::Node* _bodyHolder = nullptr;  // retained, so it lives while lent
    AnimateNode* _body = nullptr;         // a child of the holder
    engine::Node* _buffHolder = nullptr;  // a child
    GamePlayerBloodBar* _bloodBar = nullptr;
    engine::Sprite* _featureIcon = nullptr;
    UnitArrowLayer* _arrowLayer = nullptr;
    AnimateNode* _lentTo = nullptr;  // the animation holding the body, not retained
};

// An enemy: its slide to a point.
class EnemyUnit : public BaseUnit {
  public:
    static EnemyUnit* create(int baseUnitId) { return made(new EnemyUnit(), baseUnitId, kEnemyKind); }
    // Slides to the point in 0.5 s, eased out; sound 21002 when that changes
    // its tile; then delayUnLockMoveArea.
    void moveToPos(const engine::Vec2& point) override;
    // After that many seconds, delayCallAndCleanMoveArea.
    void hideMoveAreaDelayCall(float seconds);
    // The move area goes and 1006 is given back.
    void delayCallAndCleanMoveArea();
    // While the finger is down the enemy's reachable tiles are shown.
    bool unitTouchBegan(engine::Touch* touch) override;
    void unitTouchEnd(engine::Touch* touch) override;
    void unitTouchCancel(engine::Touch* touch) override;

  protected:
    EnemyUnit() = default;
    friend class BaseUnit;
};

// A boss: its entrance with its voice, its skill warning, its hit effects
// twice the size, and its death, which lends the body to "boss_death" and
// whose "win" timeline takes the view away.
class BossUnit : public EnemyUnit {
  public:
    static BossUnit* create(int baseUnitId, int unitId);
    ~BossUnit() override;
    // The voice in the row's `normalVoice`, "boss_show" on 10014 with the
    // body in it; shown.
    void appear() override;
    // Only while not in hurt: the effect scaled 2.0, the in-hurt flag
    // cleared after its run time.
    void hurt(int animationId) override;
    using EnemyUnit::hurt;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    // Whatever it is given: the death voice, "boss_death" followed by the
    // row's `bossDeathAnimate` with the body, Lua event 2, and 1003 held 2.0 s
    // (a row with `retrieved`) or the layout's run time.
    void death(bool flyAway, const engine::Vec2& direction) override;
    // Sound 1108 and "E_bossreadyB", then the warning mark "E_bossready"
    // (one, restarted when shown again).
    virtual void warningSkill();
    virtual void hideWarning();
    void resetHurtState() { _inHurt = false; }
    // Runs after the warning's first part; nothing.
    void actionDelayCall() {}
    // Nothing in the game sets it; it keeps a boss's hit effects away.
    bool getInHurt() const { return _inHurt; }
    void setInHurt(bool inHurt) { _inHurt = inHurt; }
    AnimateNode* getWarningMark() const { return _warning; }

  protected:
    BossUnit() = default;
    friend class BaseUnit;

  private:
    bool _inHurt = false;
    AnimateNode* _warning = nullptr;  // retained
};

// A hero of the player's side. A touch selects it (its reachable tiles,
// the markers, its combinations and its swap candidates shown); a drag
// previews each tile the finger reaches, pushing a swap partner aside for a
// hero with a swap feature; the drop moves it through the simulation, which
// then plays the round, or snaps it back. The view decides nothing: the
// simulation's reachable tiles and checked move do.
class PlayerUnit : public BaseUnit {
  public:
    static constexpr int kPlayerType = kPlayerKind;
    static constexpr int kClickMarkLayer = 10008;

    static PlayerUnit* create(int baseUnitId, int unitId);
    // The tile the hero stood on when the drag began.
    void setStartTile(const engine::Vec2& tile) { _startTile = tile; }
    const engine::Vec2& getStartTile() const { return _startTile; }
    const engine::Vec2& getLastTile() const { return _lastTile; }
    uint32_t getExchangePartner() const { return _exchangePartner; }
    bool getExchangeFlag() const { return _exchange; }

    // Sound 22001, the start tile under the finger, showUnitSelectInfo.
    bool unitTouchBegan(engine::Touch* touch) override;
    // The view follows the finger; a new tile is previewed.
    void unitTouchMove(engine::Touch* touch) override;
    // Acts where it stands (Lua event 37), even in auto mode.
    void unitDoubleClick(engine::Touch* touch) override;
    // Moves on a reachable tile outside auto mode; otherwise back to the
    // start tile, with toast 24001 unless the finger ended there.
    void unitTouchEnd(engine::Touch* touch) override;
    // The previews go, the hero and a swap partner back on their tiles.
    void unitTouchCancel(engine::Touch* touch) override;

    // Ends a drag on a tile; nothing without a running simulation. While the
    // tutorial's scripted drag is armed only its target moves the hero: the
    // hero moves there, the round is played and the script's handler runs;
    // any other tile puts the view back on the script's start tile.
    // Otherwise the simulation's checked move decides between the tile (the
    // round is then played) and the start tile. The swap preview is over.
    void dragToPos(const engine::Vec2& tile);
    // The facade's move: a drop on the tile under the point.
    void moveToPosAI(const engine::Vec2& point) override;
    // Slides to the point in 0.5 s, eased out, then delayUnLockMoveArea.
    void moveToPos(const engine::Vec2& point) override;

    // The selection's previews on the start tile.
    void showUnitSelectInfo();
    // A tile's combinations and the target marker (blinking when reachable).
    void showMoveInfo(const engine::Vec2& tile, bool reachable);
    // For a hero of swap feature 2 or 3: the ally on the tile, when it may
    // trade places, slides onto the start tile.
    void showExchangeFeature(const engine::Vec2& tile);
    bool checkExchange(uint32_t unitId) const;
    // The ally pushed aside goes back to its own tile.
    void cancelPreExchange();
    // The click mark "oneClick" on the tile.
    void runClickAnimate(const engine::Vec2& tile, bool confirmed);

  protected:
    PlayerUnit() = default;
    friend class BaseUnit;

  private:
    // The tile under a touch, in the area's geometry.
    static engine::Vec2 touchTile(engine::Touch* touch);
    std::vector<stCombData> combinationsOn(const engine::Vec2& tile) const;
    void hidePreviews() const;

    engine::Vec2 _startTile;
    engine::Vec2 _lastTile;
    bool _exchange = false;
    uint32_t _exchangePartner = 0;
    engine::Vec2 _partnerTile;
};
