#pragma once
// The guild rules popup: the rules are its layout; any button closes it.
// Built with its event lock taking every touch, back to normal when it leaves
// the screen.
#include <string>

#include "CCBIPanel.h"

class ArmyRuleView : public CCBIPanel {
    ZOV_PANEL(ArmyRuleView, CCBIPanel)

  public:
    void onCreate() override;
    void onExit() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // "buttonCallback", whatever the tag: close.
    void buttonCallback(engine::Ref* sender, unsigned event);
};
