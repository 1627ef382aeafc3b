#pragma once

#include <string>

#include "CCBIPanel.h"

// The recruit failure popups: hero bag full, not enough jade seals, not
// enough gems. Each holds input while on screen and closes on tag 8.
class GachaHint : public CCBIPanel {
  public:
    static constexpr int kCloseTag = 8;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

  protected:
    // A button other than close.
    virtual void pressed(int /*tag*/) {}
};
