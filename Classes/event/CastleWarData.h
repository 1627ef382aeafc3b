#pragma once
// The castle-siege state, one of the per-mode data objects that the central
// client state (DataPool) owns for the whole run.
//
// Least form: the in-war flag and the per-frame timers; construction and
// destruction are traced as "[data] CastleWarData built" / "[data]
// CastleWarData released" so that the owner's order can be checked. The war
// itself, its table reads and messages grow with its mode.
class CastleWarData {
  public:
    CastleWarData();
    ~CastleWarData();
    CastleWarData(const CastleWarData&) = delete;
    CastleWarData& operator=(const CastleWarData&) = delete;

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
