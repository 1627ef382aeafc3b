#pragma once
// The battle: one battle on one map, the state the round flow, combat and AI
// work on (GameSceneData) with its per-frame timer. It is no engine node; the
// battle's view shows it by replaying its records.
//
// Construction and destruction are traced as "[data] GameScene %u built" /
// "[data] GameScene %u released".
#include <cstdint>

#include "GameSceneData.h"

class GameScene : public GameSceneData {
  public:
    // Reads the battle settings again and loads the map's row.
    explicit GameScene(uint32_t mapId, BattleClock* clock = nullptr);
    ~GameScene() override;

    virtual void timer() { ++_ticks; }
    unsigned ticks() const { return _ticks; }

  private:
    unsigned _ticks = 0;
};
