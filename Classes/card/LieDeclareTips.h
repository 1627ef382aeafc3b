#pragma once
// The assistant generals' rules pop-up (layout "LieuTips"): a static text
// with a close button. Main thread.
#include <string>

#include "CCBIPanel.h"

class LieDeclareTips : public CCBIPanel {
    ZOV_PANEL(LieDeclareTips, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override {}
    // Any button closes the pop-up.
    void buttonCallback(engine::Ref* sender, unsigned event);
};
