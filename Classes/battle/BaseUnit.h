#pragma once
// A unit on the battle screen: a node on the battle scene's unit layer
// (10010), tagged with the battle unit's id, of its kind: a hero of the
// player's side (1, PlayerUnit), an enemy (2, EnemyUnit) or a boss (3,
// BossUnit); any other kind gives a plain BaseUnit. It is laid out in the
// base geometry: its size is the base cell (a boss row's twice that), its
// anchor its centre, so its position is the centre of the tiles it covers.
// Least form: the presentation members (what the action queue's steps and
// the controller ask of a unit) do nothing yet; they grow with the unit's
// animation, numbers and buffs.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

struct stAttackSingleData;

class BaseUnit : public engine::Node {
  public:
    enum Kind : int {
        kPlayerKind = 1,
        kEnemyKind = 2,
        kBossKind = 3,
    };

    // A new autoreleased view of the kind's class, or null when it cannot be
    // set up.
    static BaseUnit* create(int baseUnitId, int kind);
    // The same, given the unit's id, also as its tag.
    static BaseUnit* create(int baseUnitId, int unitId, int kind);

    // The base unit id, the kind and the size of its cell.
    virtual bool initBaseUnit(int baseUnitId, int kind);

    int getBaseUnitId() const { return _baseUnitId; }
    void setBaseUnitId(int id) { _baseUnitId = id; }
    int getUnitId() const { return _unitId; }
    void setUnitId(int id) { _unitId = id; }
    int getUnitType() const { return _unitType; }

    // --- presentation: what the battle's steps ask of a unit -------------
    // Each that plays an animation returns its run time (0 without one).
    virtual float jump() { return 0.0f; }
    virtual void showAttack(uint32_t /*attack*/) {}
    virtual float attack(int /*direction*/) { return 0.0f; }
    virtual float hurt() { return 0.0f; }
    virtual void demage(const stAttackSingleData& /*strike*/) {}
    virtual void setUnitBlood(uint32_t /*hp*/) {}
    virtual void showAttackLight() {}
    virtual void showAttackRatio(uint32_t /*oldValue*/, uint32_t /*newValue*/, float /*ratio*/) {}
    virtual void hideAttackRatio() {}
    virtual void showRatio(float /*ratio*/) {}
    virtual void hideRatio() {}
    virtual void showMultipleCombo(uint32_t /*totalTimes*/, uint32_t /*hitCount*/) {}
    virtual void death(bool /*flyAway*/, const engine::Vec2& /*direction*/) {}
    virtual void hideFire() {}
    virtual void bodyScaleNormal() {}
    virtual void reduceBuffRound() {}
    virtual void initBloodBar() {}
    virtual void setArrowVisible(bool /*visible*/) {}
    // The combo display: the target's lock mark and the swap icon over the
    // units a dragged hero may change places with.
    virtual void lockTarget() {}
    virtual void stopLockTarget() {}
    virtual void showExchangeIcon(int /*feature*/) {}
    virtual void hidenExchangeIcon() {}
    // Where a combo's sword starts for a direction (1-8), from the view's
    // centre: its arrow layer's point.
    virtual engine::Vec2 getArrowPosition(int direction) const;

    // Walks to a point of the map.
    virtual void moveToPosAI(const engine::Vec2& /*point*/) {}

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

  private:
    int _baseUnitId = 0;
    int _unitId = 0;
    int _unitType = 0;
};

// An enemy.
class EnemyUnit : public BaseUnit {
  public:
    static EnemyUnit* create(int baseUnitId) { return made(new EnemyUnit(), baseUnitId, kEnemyKind); }

  protected:
    EnemyUnit() = default;
    friend class BaseUnit;
};

// A boss: its skill warning on the map; it grows with the battle view.
class BossUnit : public EnemyUnit {
  public:
    static BossUnit* create(int baseUnitId, int unitId);
    virtual void warningSkill() {}
    virtual void hideWarning() {}

  protected:
    BossUnit() = default;
    friend class BaseUnit;
};

// A hero of the player's side: the drop that ends a drag. Least form: the
// view is put where the drop leaves the hero; the move previews, the swap
// with an ally and the click mark grow with the battle view.
class PlayerUnit : public BaseUnit {
  public:
    static constexpr int kPlayerType = kPlayerKind;

    static PlayerUnit* create(int baseUnitId, int unitId);
    // The tile the hero stood on when the drag began.
    void setStartTile(const engine::Vec2& tile) { _startTile = tile; }
    const engine::Vec2& getStartTile() const { return _startTile; }
    // Ends a drag on a tile; nothing without a running simulation. While the
    // tutorial's scripted drag is armed only its target moves the hero: the
    // hero moves there, the round is played and the script's handler runs;
    // any other tile puts the view back on the script's start tile.
    // Otherwise the simulation's checked move decides between the tile (the
    // round is then played) and the start tile.
    void dragToPos(const engine::Vec2& tile);
    // The facade's move: a drop on the tile under the point.
    void moveToPosAI(const engine::Vec2& point) override;

  protected:
    PlayerUnit() = default;
    friend class BaseUnit;

  private:
    engine::Vec2 _startTile;
};
