#pragma once
// The VIP level-up popup ("vipConfirm"): the new level's badge ("VIP_<L>.png"),
// "恭喜主公升级为" with the level's name, and its privileges (vipDescription).
// It holds every touch; a tap anywhere pops it off the panel stack and clears
// the session's level-up flag.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class VipLevelUpPanel : public CCBIPanel {
    ZOV_PANEL(VipLevelUpPanel, CCBIPanel)

  public:
    static constexpr const char* kCongratulation = "恭喜主公升级为";

    VipLevelUpPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Builds the popup for a VIP level, centres it on the window and puts it on
    // the panel stack.
    static void showFor(int vipLevel);
    // Fills the popup for a VIP level.
    virtual void updateBaseInfo(int vipLevel);

    void onEnter() override;
    void refreshView() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return true; }
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _vipLevel = 0;

  private:
    engine::Node* _vipLevelImg = nullptr;
    engine::Node* _vipRightContent = nullptr;
    engine::Node* _currentVip = nullptr;
    ui::PanelBinding _members;
};
