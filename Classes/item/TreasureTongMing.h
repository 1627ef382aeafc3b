#pragma once
// The warning before strengthening with more same-name treasures than can
// still raise the level cap (layout "TreasureTongMing"): the cap, confirm
// (strengthens without asking again) and cancel. Modal. Main thread.
#include "CCBIPanel.h"
#include "PanelBinding.h"

class TreasureTongMing : public CCBIPanel {
    ZOV_PANEL(TreasureTongMing, CCBIPanel)

  public:
    TreasureTongMing();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override;
    void updateBaseInfo(int levelMax);
    void clickSure();
    void clickCancel();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _level = nullptr;
    ui::PanelBinding _members;
};
