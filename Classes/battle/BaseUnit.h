#pragma once
// A unit on the battle screen. Least form: the node that carries the unit's
// ids and kind; the moves asked of it, the unit's animation and its kinds
// (player, NPC, boss) grow with the battle view. A hero of the player's side
// (PlayerUnit) also ends its drags.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

class BaseUnit : public engine::Node {
  public:
    // A new autoreleased unit.
    static BaseUnit* create(int baseUnitId, int unitId, int unitType);

    int getBaseUnitId() const { return _baseUnitId; }
    int getUnitId() const { return _unitId; }
    int getUnitType() const { return _unitType; }
    // Walks to a point of the map.
    virtual void moveToPosAI(const engine::Vec2& /*point*/) {}

  protected:
    BaseUnit(int baseUnitId, int unitId, int unitType)
        : _baseUnitId(baseUnitId), _unitId(unitId), _unitType(unitType) {}

  private:
    int _baseUnitId;
    int _unitId;
    int _unitType;
};

// A boss: its skill warning on the map; it grows with the battle view.
class BossUnit : public BaseUnit {
  public:
    static BossUnit* create(int baseUnitId, int unitId);
    virtual void warningSkill() {}
    virtual void hideWarning() {}

  protected:
    BossUnit(int baseUnitId, int unitId) : BaseUnit(baseUnitId, unitId, kBossType) {}

  private:
    static constexpr int kBossType = 3;
};

// A hero of the player's side: the drop that ends a drag. Least form: the
// view is put where the drop leaves the hero; the move previews, the swap
// with an ally and the click mark grow with the battle view.
class PlayerUnit : public BaseUnit {
  public:
    static constexpr int kPlayerType = 1;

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
    PlayerUnit(int baseUnitId, int unitId) : BaseUnit(baseUnitId, unitId, kPlayerType) {}

  private:
    engine::Vec2 _startTile;
};
