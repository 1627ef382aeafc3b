#pragma once
// The home city's fold-out side menu (layout "CitySmallControl"): its toggle
// ("fang" unfolded at 400 x 220, "shou" folded at 10 x 10), the handbook, and
// buttons made in code in the first free slot node: the settings, the
// publisher's forum page (not in review mode) and its VIP-club page (club
// switch on, platform other than 3), both opened in the SDK's in-game browser
// with a Base64 sign-in code; and the club VIP view. The login values, the
// switches, the zone and the page settings come from the shell through
// `mainscreen::MainServices`; neither a page's address nor its code is ever
// logged. Main thread only.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class CitySmallControl : public CCBIPanel {
    ZOV_PANEL(CitySmallControl, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    // The buttons' tags: 1 to 4 and 8 come with the layout, 5 to 7 are made here.
    static constexpr int kToggleTag = 1;
    static constexpr int kZeroIncomeTag = 3;
    static constexpr int kHandbookTag = 4;
    static constexpr int kSettingsTag = 5;
    static constexpr int kForumTag = 6;
    static constexpr int kClubTag = 7;
    static constexpr int kClubViewTag = 8;
    static constexpr int kHandbookFunction = 38;
    // The login platform that has no VIP club.
    static constexpr int kPlatformNoClub = 3;
    // The platform whose forum code carries the pay token.
    static constexpr int kPlatformPayToken = 1;

    CitySmallControl();

    // Places the settings, forum and club buttons, each in the first free slot.
    void onCreate() override;
    void onEnter() override;
    void refreshView() override {}
    // Called by the city after creation and at each refresh; nothing to redraw.
    void updateBaseInfo() {}
    // A button on the normal frame's scale-9 sprite at its own size, with the
    // highlighted frame when there is one; null without the normal frame.
    engine::ControlButton* createBtn(const std::string& normal, const std::string& highlighted);
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressed(int tag);
    bool isUnfolded() const { return _unfolded; }

    // The pages' addresses, as they are opened (exposed for the tests of the
    // sign-in code; empty when the page's address is not set).
    static std::string forumAddress();
    static std::string clubAddress();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void toggle();
    void openHandbook();
    void leave();

    engine::Node* _slots[kSlots] = {};  // retained; m_pBtnNode1 first
    bool _unfolded = false;
    ui::PanelBinding _members;
};
