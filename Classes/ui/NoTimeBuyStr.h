#pragma once
// The prompt shown when stamina or attempts are lacking ("StrengthLack"):
// it takes every touch while shown, and both its buttons pop the top panel
// of the panel stack (which is another panel when this one is not on top).
#include <string>

#include "CCBIPanel.h"

class NoTimeBuyStr : public CCBIPanel {
    ZOV_PANEL(NoTimeBuyStr, CCBIPanel)

  public:
    // "clickClose" and "clickSure".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void clickClose(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* sender, unsigned event);

    void onEnter() override;
    // Locks every touch to the prompt (mode 32).
    void refreshView() override;
};
