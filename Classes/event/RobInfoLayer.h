#pragma once
// The rob main panel ("AnDuChenCang"). Least form: it stores the city list it
// is given and counts its redraws; while on screen it follows the rob state's
// time, power and report signals and the treasure store's fragment signal.
// The cities, buttons, countdowns and reports grow with the rob screens.
#include "CCBIPanel.h"
#include "RobCmds.h"
#include "Signal.h"

class RobInfoLayer : public CCBIPanel {
    ZOV_PANEL(RobInfoLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

    // The only writer of the city list: stores the record in the rob state
    // and redraws the four cities.
    void updateRobCityInfo(const Cmd::stRetRobCityInfo& info);
    void updateRobTimeInfo() { ++_timeUpdates; }
    void updateRobNumInfo() { ++_numUpdates; }
    void updateTreasure() { ++_treasureUpdates; }
    void updateReportTip() { ++_reportTipUpdates; }

    int getCityUpdates() const { return _cityUpdates; }
    int getTimeUpdates() const { return _timeUpdates; }
    int getNumUpdates() const { return _numUpdates; }
    int getTreasureUpdates() const { return _treasureUpdates; }
    int getReportTipUpdates() const { return _reportTipUpdates; }

  private:
    int _cityUpdates = 0;
    int _timeUpdates = 0;
    int _numUpdates = 0;
    int _treasureUpdates = 0;
    int _reportTipUpdates = 0;
    Zov::Connection _timeChanged;
    Zov::Connection _numChanged;
    Zov::Connection _reportsChanged;
    Zov::Connection _treasureChanged;
};
