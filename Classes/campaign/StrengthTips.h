#pragma once
// The not-enough-stamina popup ("StrengthTips"): every button pops it; buy
// (tag 2) then opens the stamina purchase, or the purchase-limit tip when no
// purchase is left today, unless the reward-free period is on.
#include "CCBIPanel.h"

class StrengthTips : public CCBIPanel {
    ZOV_PANEL(StrengthTips, CCBIPanel)

  public:
    static constexpr int kBuyTag = 2;
    static constexpr int kLimitTipZ = 200;

    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
