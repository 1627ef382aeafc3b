#pragma once
// The cross-server ranking panel. Least form: while on screen it redraws its
// own-rank line and shown tab (updateMyRankInfo) on each list the rank store
// replaces; the lists and tabs grow with the ranking screens.
#include "CCBIPanel.h"
#include "ServerBattleRankData.h"
#include "Signal.h"

class BattleBetweenServerRank : public CCBIPanel {
    ZOV_PANEL(BattleBetweenServerRank, CCBIPanel)

  public:
    virtual void updateMyRankInfo() {}

    void onEnter() override {
        CCBIPanel::onEnter();
        _ranks = ServerBattleRankData::signals().ranksChanged.connect([this] { updateMyRankInfo(); });
    }
    void onExit() override {
        _ranks.disconnect();
        CCBIPanel::onExit();
    }

  private:
    Zov::Connection _ranks;
};
