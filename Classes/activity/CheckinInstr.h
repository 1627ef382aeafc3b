#pragma once
// The rules popup; its text is all in its layout.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"

class CheckinInstr : public CCBIPanel {
    ZOV_PANEL(CheckinInstr, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
};
