#pragma once
// A small tip of the zone screens: while shown it takes every touch (a
// swallowing touch target at priority 1); its button closes it and chooses
// the zone the open zone screen points at.
#include "CCBIPanel.h"

class chooseserviceTips : public CCBIPanel {
    ZOV_PANEL(chooseserviceTips, CCBIPanel)

  public:
    static constexpr int kTouchPriority = 1;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void onBtnClick(engine::Ref* sender, unsigned event);
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
