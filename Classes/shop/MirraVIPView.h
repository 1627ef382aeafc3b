#pragma once
// The publisher membership pop-up (layout "MirraVIPView"): the rewards of the
// member and super-member grades for new members and for members, from the
// globalSettingSata rows 3001 to 3004, and the two purchases through the
// platform (pay kinds 2 and 3) for a Mirra login. Filled once when created;
// the captions follow the membership state of the main record at that time.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class MirraVIPView : public CCBIPanel {
    ZOV_PANEL(MirraVIPView, CCBIPanel)

  public:
    static constexpr int kRows = 4;
    static constexpr int kPlaces = 3;
    static constexpr unsigned kFirstRewardRow = 3001;
    static constexpr int kCloseTag = 1;
    static constexpr int kMemberTag = 2;
    static constexpr int kSuperMemberTag = 3;

    MirraVIPView();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void refreshView() override {}
    void buttonCallback(engine::Ref* sender, unsigned event);
    // What a tag does: close, a purchase of the grade, or nothing.
    void pressButton(int tag);

    // The place sprite of a reward row (0 to 3) and entry (0 to 2).
    engine::Node* getPlace(int row, int place) const { return _places[row][place]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void addRewards(int row);

    engine::Node* _places[kRows][kPlaces] = {};
    engine::Node* _leftLabel = nullptr;
    engine::Node* _rightLabel = nullptr;
    engine::Node* _iosNode = nullptr;
    ui::PanelBinding _members;
};
