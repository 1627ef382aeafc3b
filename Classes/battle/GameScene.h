#pragma once
// The battle scene: one battle on one map, owned by the battle controller
// (`BattleControl`) while the battle runs.
//
// Least form: it keeps its map id and counts its per-frame timer steps;
// construction and destruction are traced as "[data] GameScene %u built" /
// "[data] GameScene %u released". The battle itself (units, rounds, the map
// data) grows with the battle.
#include <cstdint>

class GameScene {
  public:
    explicit GameScene(uint32_t mapId);
    virtual ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    uint32_t getMapId() const { return _mapId; }

    virtual void timer() { ++_ticks; }
    unsigned ticks() const { return _ticks; }

  private:
    uint32_t _mapId;
    unsigned _ticks = 0;
};
