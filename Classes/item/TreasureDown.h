#pragma once
// The confirm dialog of taking a worn treasure off (layout "TreasureDown"):
// its cost in coins or gems, confirm (tag 1) and cancel (tag 8). Short of
// coins opens the money tree on the details, short of gems the gem pop-up;
// otherwise it sends the take-off and closes the details. Main thread.
#include "CCBIPanel.h"
#include "PanelBinding.h"

class TreasureDown : public CCBIPanel {
    ZOV_PANEL(TreasureDown, CCBIPanel)

  public:
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 8;
    static constexpr int kMoneyTreeZ = 100;
    static constexpr int kGemsHintZ = 10;

    TreasureDown();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void press(int tag);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _iconSp = nullptr;
    engine::Node* _numLabel = nullptr;
    ui::PanelBinding _members;
};
