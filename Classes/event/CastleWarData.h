#pragma once
// The castle-war state of the central client state. Here only the in-war flag
// and the per-frame timers; the war itself comes with its feature.
class CastleWarData {
  public:
    bool isInCastleWar() const { return _inWar; }
    void setInCastleWar(bool in) { _inWar = in; }
    void updateCastleInfo(float dt) {
        ++_updates;
        _time += dt;
    }
    unsigned updates() const { return _updates; }

  private:
    bool _inWar = false;
    unsigned _updates = 0;
    float _time = 0.0f;
};
