#pragma once
// The rob main panel ("AnDuChenCang"). Least form: it stores the city list it
// is given; while on screen it follows the rob state's time, power and report
// signals and the treasure store's fragment signal. The cities, buttons,
// countdowns and reports grow with the rob screens.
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
    virtual void updateRobCityInfo(const Cmd::stRetRobCityInfo& info);
    virtual void updateRobTimeInfo() {}
    virtual void updateRobNumInfo() {}
    virtual void updateTreasure() {}
    virtual void updateReportTip() {}

  private:
    Zov::Connection _timeChanged;
    Zov::Connection _numChanged;
    Zov::Connection _reportsChanged;
    Zov::Connection _treasureChanged;
};
