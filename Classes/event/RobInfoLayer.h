#pragma once
// The rob main panel ("AnDuChenCang"). Least form: it stores the city list it
// is given; while on screen it follows the rob state's time, power and report
// signals and the treasure store's fragment signal, and holds the treasure
// strip (rob mode) that a fragment change redraws. The cities, buttons,
// countdowns and reports grow with the rob screens.
#include "CCBIPanel.h"
#include "RobCmds.h"
#include "Signal.h"

class TreasureListLayer;

class RobInfoLayer : public CCBIPanel {
    ZOV_PANEL(RobInfoLayer, CCBIPanel)

  public:
    ~RobInfoLayer() override;
    // Makes the treasure strip, in rob mode.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The only writer of the city list: stores the record in the rob state
    // and redraws the four cities.
    virtual void updateRobCityInfo(const Cmd::stRetRobCityInfo& info);
    virtual void updateRobTimeInfo() {}
    virtual void updateRobNumInfo() {}
    // Redraws the treasure strip.
    virtual void updateTreasure();
    virtual bool getFromCombine() const { return _fromCombine; }
    virtual void setFromCombine(bool fromCombine) { _fromCombine = fromCombine; }
    TreasureListLayer* getTreasureList() const { return _treasureList; }
    virtual void updateReportTip() {}

  private:
    TreasureListLayer* _treasureList = nullptr;  // retained
    bool _fromCombine = false;
    Zov::Connection _timeChanged;
    Zov::Connection _numChanged;
    Zov::Connection _reportsChanged;
    Zov::Connection _treasureChanged;
};
