#pragma once
// The home-city screen. Least form: it counts the refreshes the game data asks
// for; the city's buildings, residents and buttons grow with the main screen.
// While it is on screen each new main record and each sign-in summary
// refreshes its reward red point; a new resident list, a timed-gift state and
// a treasure-hunt state and the castle war's opening or closing redraw it;
// the money tree's counters redraw its tree.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class GameCity : public CCBIPanel {
    ZOV_PANEL(GameCity, CCBIPanel)

  public:
    // Re-reads the city's state and redraws it.
    void refreshView() override { ++_refreshCount; }
    // Refreshes the reward-hall red point.
    void updateRewardRedPoint() { ++_redPointCount; }

    // The tribute of resident `index`: one reward shows as gold, two as gold
    // (the second) and gems (the first).
    void playResidentRewardAct(int index, const std::vector<uint32_t>& amounts);
    // The activity badge and the money tree's numbers.
    void updateHaveFinishAct() { ++_activityBadgeCount; }
    void updateMakeMoneyInfo() { ++_makeMoneyCount; }
    // Starts the activity push countdown from the stored seconds. Least form:
    // counted.
    void startTimeLeft() { ++_timeLeftStarts; }
    int getTimeLeftStartCount() const { return _timeLeftStarts; }
    // A building was touched (its tag). Least form: the tags, in order.
    void ExtSpriteTouched(int tag) { _touched.push_back(tag); }
    const std::vector<int>& getTouchedBuildings() const { return _touched; }

    int getRefreshCount() const { return _refreshCount; }
    int getRedPointCount() const { return _redPointCount; }
    int getActivityBadgeCount() const { return _activityBadgeCount; }
    int getMakeMoneyCount() const { return _makeMoneyCount; }
    // The last tribute played: resident, gold and gems.
    int getRewardIndex() const { return _rewardIndex; }
    uint32_t getRewardGold() const { return _rewardGold; }
    uint32_t getRewardGems() const { return _rewardGems; }
    int getRewardActCount() const { return _rewardActs; }

    void onEnter() override;
    void onExit() override;

  private:
    std::vector<Zov::Connection> _connections;
    int _refreshCount = 0;
    int _redPointCount = 0;
    int _activityBadgeCount = 0;
    int _makeMoneyCount = 0;
    int _rewardIndex = -1;
    uint32_t _rewardGold = 0;
    uint32_t _rewardGems = 0;
    int _rewardActs = 0;
    int _timeLeftStarts = 0;
    std::vector<int> _touched;
};
