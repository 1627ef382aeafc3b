#pragma once
// The elite chapters' panel. Least form: the chapter it shows; while on
// screen it redraws that chapter when the chapter star chests are stored and
// when a sweep's result arrives. Its stage list grows with the campaign.
#include "CCBIPanel.h"
#include "Signal.h"

class ElitePassLayer : public CCBIPanel {
    ZOV_PANEL(ElitePassLayer, CCBIPanel)

  public:
    // Shows and redraws that elite chapter.
    virtual void updateLayer(int chapter) { _chapter = chapter; }
    void onEnter() override;
    void onExit() override;

  private:
    int _chapter = 0;
    Zov::Connection _starRewards;
    Zov::Connection _swept;
};
