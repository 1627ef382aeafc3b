#pragma once
// The battle controller. Here only its per-frame step; the battle comes with its feature.
#include "Singleton.h"

class BattleControl : public Zov::Singleton<BattleControl> {
  public:
    void update(float dt) {
        ++_frames;
        _time += dt;
    }
    unsigned frames() const { return _frames; }

  private:
    unsigned _frames = 0;
    float _time = 0.0f;
};
