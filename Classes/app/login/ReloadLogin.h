#pragma once
// The re-login prompt, shown over the login screen after the login server
// refused with its maintenance code: its button tries the login again.
#include "CCBIPanel.h"

class ReloadLogin : public CCBIPanel {
    ZOV_PANEL(ReloadLogin, CCBIPanel)

  public:
    void onEnter() override;
    void buttonCallBack(engine::Ref* sender, unsigned event);
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
