#pragma once
// The recycling hall (layout "Huishou"), a feature panel of the main frame:
// one button per recycling page (hero dismissal, hero souls, equipment, the
// rebirth screen) and the rules popup. The equipment page waits for the
// unlock level of feature 33: below it its button is disabled and the
// notice button shows "等级达到%d级解锁" with that level. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class RecoverMain : public CCBIPanel {
    ZOV_PANEL(RecoverMain, CCBIPanel)

  public:
    static constexpr int kRulesTag = 6;

    RecoverMain();
    ~RecoverMain() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    void buttonCallback(int tag);
    void clickReborn();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void clickReborn(engine::Ref*, unsigned) { clickReborn(); }

    engine::ControlButton* _equipRecover = nullptr;
    engine::ControlButton* _enbaleBtn = nullptr;
    ui::PanelBinding _members;
};

// The hall's rules (layout "HuishouDes"): its text lives in the layout; the
// button tagged 1 closes it. Takes every touch while shown.
class RecoverDes : public CCBIPanel {
    ZOV_PANEL(RecoverDes, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override {}
    void buttonCallback(int tag);

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
};
