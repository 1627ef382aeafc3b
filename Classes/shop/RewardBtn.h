#pragma once
// The tab button of the reward hall and of the camp hub (layout
// "RewardLableIcon"): an icon, the selected mark and a red point. In hall
// mode (0), index i draws the VIP store's tab i: the reward_main row of its
// type, bright when current, and the type's red point. In camp mode, index i
// draws row i + 1 of the camp table and the camp state of the treasure-hunt
// store, the bun-eating flag and the penalty-boss attempts.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class RewardBtn : public CCBIPanel {
    ZOV_PANEL(RewardBtn, CCBIPanel)

  public:
    static constexpr const char* kLockedBunsIcon = "acti_baozipu_hui.png";
    RewardBtn();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    // Mode 0 draws the reward hall's tab of the index, any other the camp tab.
    void updateBaseInfo(int mode);
    // Touches reach the table that holds the tab.
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void updateCampInfo();
    void updateHallInfo();

    engine::Sprite* _icon = nullptr;      // retained
    engine::Sprite* _selected = nullptr;  // retained
    engine::Sprite* _redPoint = nullptr;  // retained
    ui::PanelBinding _members;
    int _index = 0;
};
