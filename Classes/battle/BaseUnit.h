#pragma once
// A unit on the battle screen. Least form: the node that carries the unit's
// ids and kind, and records the moves asked of it; the unit's animation and
// its kinds (player, NPC, boss) grow with the battle view.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

class BaseUnit : public engine::Node {
  public:
    // A new autoreleased unit.
    static BaseUnit* create(int baseUnitId, int unitId, int unitType);

    int getBaseUnitId() const { return _baseUnitId; }
    int getUnitId() const { return _unitId; }
    int getUnitType() const { return _unitType; }
    // Walks to a point of the map. Least form: the points, in order.
    void moveToPosAI(const engine::Vec2& point) { _moves.push_back(point); }
    const std::vector<engine::Vec2>& getMoves() const { return _moves; }

  protected:
    BaseUnit(int baseUnitId, int unitId, int unitType)
        : _baseUnitId(baseUnitId), _unitId(unitId), _unitType(unitType) {}

  private:
    int _baseUnitId;
    int _unitId;
    int _unitType;
    std::vector<engine::Vec2> _moves;
};

// A boss: its skill warning on the map. Least form: counted.
class BossUnit : public BaseUnit {
  public:
    static BossUnit* create(int baseUnitId, int unitId);
    void warningSkill() { ++_warnings; }
    void hideWarning() { ++_hides; }
    int getWarningCount() const { return _warnings; }
    int getHideCount() const { return _hides; }

  protected:
    BossUnit(int baseUnitId, int unitId) : BaseUnit(baseUnitId, unitId, kBossType) {}

  private:
    static constexpr int kBossType = 3;
    int _warnings = 0;
    int _hides = 0;
};
