#pragma once
// The cross-server season state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction, each traced as
// "[data] UnitFightData built" / "[data] UnitFightData released" so that the
// build order can be checked, and the season's finish screen the main frame
// shows on entry while it is pending. Its records, table reads and messages
// grow with its mode.
#include "CrossServerBattle.pb.h"
#include "Singleton.h"

class UnitFightData : public Zov::Singleton<UnitFightData> {
  public:
    UnitFightData();
    ~UnitFightData() override;
    UnitFightData(const UnitFightData&) = delete;
    UnitFightData& operator=(const UnitFightData&) = delete;

    // Whether the season's finish screen waits to be shown, and its record.
    bool getShowFinish() const { return _showFinish; }
    const csvrBattle::ActivityEnd& getFinishInfo() const { return _finishInfo; }
    void setShowFinish(bool show) { _showFinish = show; }
    void setFinishInfo(const csvrBattle::ActivityEnd& info) { _finishInfo = info; }

  private:
    bool _showFinish = false;
    csvrBattle::ActivityEnd _finishInfo;
};

// The one UnitFightData, created on first use.
UnitFightData* getUnitFightData();
