#pragma once
// The battle-result panel. Least form: the reward it was filled with, its
// card-detail entry, which the new-card effect calls while the panel is open,
// and its share button's state; the result views that draw the reward grow
// with the battle screens.
#include <memory>

#include "BattleResultActions.h"
#include "CCBIPanel.h"

class BattleEndLayer : public CCBIPanel {
    ZOV_PANEL(BattleEndLayer, CCBIPanel)

  public:
    // Copies the reward of a battle, or of a sweep (`sweep`: shown in its
    // final state at once); the caller's action may go right after.
    virtual void updateLayer(const stBattleReward& reward, bool sweep) {
        _reward = reward.clone();
        _sweep = sweep;
    }
    // Opens the detail of the card just revealed; grows with the battle result.
    virtual void cardDetail() {}
    // The share went through: the share button is turned off.
    void shareSuccCallBack() { _shareOn = false; }
    bool isShareOn() const { return _shareOn; }

  protected:
    std::unique_ptr<stBattleReward> _reward;  // the last reward copied, or null
    bool _sweep = false;

  private:
    bool _shareOn = true;
};
