#pragma once
// A running battle scene. Here only its per-frame timer step.
class GameScene {
  public:
    virtual ~GameScene() = default;
    virtual void timer() { ++_ticks; }
    unsigned ticks() const { return _ticks; }

  private:
    unsigned _ticks = 0;
};
