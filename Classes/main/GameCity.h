#pragma once
// The home-city screen. Least form: the operations the stores, the replies
// and the facade call, with empty bodies; the city's buildings, residents and
// buttons grow with the main screen. While it is on screen each new main
// record and each sign-in summary refreshes its reward red point; a new
// resident list, a resident whose countdown ended, the meal times, a
// timed-gift state, a treasure-hunt state and the castle war's opening or
// closing redraw it; the money tree's counters redraw its tree; the
// activities' news lights its activity badge, the handbook's red point its
// handbook badge and each stored mail its new-mail mark; a stored stamina-gift
// list redraws it.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class GameCity : public CCBIPanel {
    ZOV_PANEL(GameCity, CCBIPanel)

  public:
    // Refreshes the reward-hall red point.
    virtual void updateRewardRedPoint() {}

    // The tribute of resident `index`: one reward shows as gold, two as gold
    // (the second) and gems (the first).
    virtual void playResidentRewardAct(int index, const std::vector<uint32_t>& amounts);
    // The activity badge, the money tree's numbers and the handbook badge.
    virtual void updateHaveFinishAct() {}
    virtual void updateMakeMoneyInfo() {}
    virtual void updateHBRedPoint() {}
    // The new-mail mark.
    virtual void updateHasNewMail() {}
    // Starts the activity push countdown from the stored seconds.
    virtual void startTimeLeft() {}
    // The market's collect marker, shown when its daily refresh has passed.
    virtual void updatePvpBtnStatus(bool /*show*/) {}
    // A building was touched (its tag).
    virtual void ExtSpriteTouched(int /*tag*/) {}

    void onEnter() override;
    void onExit() override;

  protected:
    // The tribute being played: resident, gold and gems.
    int _rewardIndex = -1;
    uint32_t _rewardGold = 0;
    uint32_t _rewardGems = 0;

  private:
    std::vector<Zov::Connection> _connections;
};
