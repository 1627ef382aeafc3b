#pragma once
// The castle-siege state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: the in-war flag and the per-frame timers; construction and
// destruction are traced as "[data] CastleWarData built" / "[data]
// CastleWarData released" so that the build order can be checked. The war
// itself, its table reads and messages grow with its mode.
#include "Singleton.h"

class CastleWarData : public Zov::Singleton<CastleWarData> {
  public:
    CastleWarData();
    ~CastleWarData() override;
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

// The one CastleWarData, created on first use.
CastleWarData* getCastleWarData();
