#pragma once
// The warning the challenge screen shows when the chosen rob target is in
// the player's own guild ("AnDuSameGuild"): tag 1 closes it, tag 2 goes on
// with the rob check, or, with no rob power left, with the popup that buys an
// attempt. It stays open under what comes next.
#include <string>

#include "CCBIPanel.h"

class SameArmyWarnning : public CCBIPanel {
    ZOV_PANEL(SameArmyWarnning, CCBIPanel)

  public:
    enum Button { kClose = 1, kContinue = 2 };

    void onEnter() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
};
