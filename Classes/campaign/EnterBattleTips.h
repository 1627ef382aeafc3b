#pragma once
// The stage-entry tips before a battle. Least form: the stage it shows and
// its entry mode, whether a level-up popup may show over it, and its closing
// after a sweep; its stage view, drops and buttons grow with the campaign.
#include <cstdint>

#include "CCBIPanel.h"

class EnterBattleTips : public CCBIPanel {
    ZOV_PANEL(EnterBattleTips, CCBIPanel)

  public:
    // Entry modes (`setPassId`).
    static constexpr int kEliteMode = 1;
    static constexpr int kCloseAfterSweepMode = 3;

    // Sets the popup up for a stage: mode 1 is an elite stage; mode 3 makes
    // the popup close itself when the sweep's result arrives.
    virtual void setPassId(uint32_t stage, int mode);
    uint32_t getPassId() const { return _passId; }

    // True while the level-up popup must not be shown over the tips.
    bool getNotShowLevelupPanel() const { return _notShowLevelup; }
    void setNotShowLevelupPanel(bool on) { _notShowLevelup = on; }

    // Redraws after a sweep's result was confirmed (the stage view and its
    // attempts grow with the campaign).
    virtual void refreshData() {}
    // The sweep's result is on show: the popup closes when it was set up to
    // close after a sweep, else nothing happens.
    void closeAfterSaoDang();
    // Leaves: the popup removes itself from its parent (the redraws of the
    // stage-dependent panels first grow with the campaign).
    virtual void closeAction();

  private:
    uint32_t _passId = 0;
    bool _elite = false;
    bool _closeAfterSweep = false;
    bool _notShowLevelup = false;
};
