#pragma once
// Another player's profile (layout "ViewMain"), read-only, from one
// `massive::RetOtherUserInfo`: four tabs, the summary (`ViewMainCell`), the
// attack and the defence line-ups (two `ViewHero`) and the star bonuses
// (`ViewCardStarPropAdd`). Made anew for every profile shown and kept on the
// top UI layer until its close button. Main thread.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "massive.pb.h"

namespace engine {
class ControlButton;
}
class ViewCardStarPropAdd;
class ViewHero;
class ViewMainCell;

class ViewMain : public CCBIPanel {
    ZOV_PANEL(ViewMain, CCBIPanel)

  public:
    static constexpr int kTabs = 4;
    static constexpr int kCrossServerMode = 100;
    enum Tab : int { kSummaryTab = 0, kAttackTab = 1, kDefenceTab = 2, kStarsTab = 3 };
    static constexpr int kCloseTag = 1;
    static constexpr int kFirstTabTag = 2;  // tags 2 to 5 select tabs 0 to 3

    ViewMain();
    ~ViewMain() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    // Redraws the star-bonus list.
    void refreshView() override;

    // The profile; mode 100 is a cross-server player, whose hero of base id
    // `select` is chosen in the attack line-up; any other mode opens the tab
    // of the profile's `type` and chooses its `cardtbxid`.
    virtual void initLayerData(const massive::RetOtherUserInfo& info, int mode, int select);
    // Shows the selected tab.
    void refreshLayer();
    void buttonCallback(engine::Ref* sender, unsigned event);
    void press(int tag);

    const massive::RetOtherUserInfo& getInfo() const { return _info; }
    int getSelectedTab() const { return _selected; }
    ViewHero* getAttackView() const { return _attack; }
    ViewHero* getDefenceView() const { return _defence; }
    ViewMainCell* getSummary() const { return _summary; }
    ViewCardStarPropAdd* getStarList() const { return _stars; }
    // The frame names a tab button was last given (normal, highlighted).
    const std::array<std::string, 2>& getButtonFrames(int tab) const {
        return _buttonFrames[static_cast<size_t>(tab >= 0 && tab < kTabs ? tab : 0)];
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void setButtonFrames(int tab, const char* normal, const char* highlighted);

    std::array<engine::Node*, kTabs> _layers{};
    std::array<engine::ControlButton*, kTabs> _buttons{};
    ui::PanelBinding _members;

    ViewHero* _attack = nullptr;            // retained once made
    ViewHero* _defence = nullptr;           // retained once made
    ViewMainCell* _summary = nullptr;       // retained once made
    ViewCardStarPropAdd* _stars = nullptr;  // retained once made
    massive::RetOtherUserInfo _info;
    int _selected = kSummaryTab;
    std::array<std::array<std::string, 2>, kTabs> _buttonFrames;
};
