#pragma once
// The treasure hunt's panels. Least forms: each redraws from the treasure-hunt
// store while on screen; the in-progress panel closes itself when the search
// countdown runs out. Places, log lines and rewards grow with the
// treasure-hunt panels.
#include "CCBIPanel.h"
#include "Signal.h"

// The main panel: the offered places.
class XunBaoMain : public CCBIPanel {
    ZOV_PANEL(XunBaoMain, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _data;
};

// The running search: its clock and log lines.
class XunBaoDoing : public CCBIPanel {
    ZOV_PANEL(XunBaoDoing, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _text;
    Zov::Connection _ended;
};

// The popup of a finished search's rewards.
class XunBaoRewardGet : public CCBIPanel {
    ZOV_PANEL(XunBaoRewardGet, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _reward;
};
