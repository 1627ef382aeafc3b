#pragma once
// The daily missions' free refresh confirmation. It sends one request and
// closes; the replies update the task store, which redraws the daily tab.
#include <string>

#include "CCBIPanel.h"

class MissionDailyReflashFree : public CCBIPanel {
    ZOV_PANEL(MissionDailyReflashFree, CCBIPanel)

  public:
    // "buttonCallback": tag 1 cancel, tag 2 confirm.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void confirm();
};
