#pragma once
// The one-key marks of the card bag in sell state (layout "cardgouxuan"):
// three boxes that mark or unmark every free card of quality 4, 2 and 3; the
// store keeps their states only when the player confirms.
#include "CCBIPanel.h"
#include "PanelBinding.h"

class CCCheckBox;

class OneKeySellPanel : public CCBIPanel {
    ZOV_PANEL(OneKeySellPanel, CCBIPanel)

  public:
    OneKeySellPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    void initBtnSeleteState() { refreshView(); }
    void clickSure(engine::Ref* sender, unsigned event);
    void clickCancel(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    CCCheckBox* blackCard = nullptr;
    CCCheckBox* whiteCard = nullptr;
    CCCheckBox* greenCard = nullptr;
    ui::PanelBinding _members;
};
