#pragma once
// The observed player's team, shown on the top UI layer after an observe
// reply. Least form: it redraws from the rank store (updateTeamInfo) as it
// enters and on each new observed player while on screen; what it draws grows
// with the ranking screens.
#include "CCBIPanel.h"
#include "ServerBattleRankData.h"
#include "Signal.h"

class BattleRankInfo : public CCBIPanel {
    ZOV_PANEL(BattleRankInfo, CCBIPanel)

  public:
    virtual void updateTeamInfo() {}

    void onEnter() override {
        CCBIPanel::onEnter();
        _observed = ServerBattleRankData::signals().observed.connect([this] { updateTeamInfo(); });
        updateTeamInfo();
    }
    void onExit() override {
        _observed.disconnect();
        CCBIPanel::onExit();
    }

  private:
    Zov::Connection _observed;
};
