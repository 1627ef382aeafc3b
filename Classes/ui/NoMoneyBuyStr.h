#pragma once
// The prompt shown when gems are lacking ("gemBuy"): cancel and close take
// it off its parent; the confirm button has nothing to buy with yet.
#include <string>

#include "CCBIPanel.h"

class NoMoneyBuyStr : public CCBIPanel {
    ZOV_PANEL(NoMoneyBuyStr, CCBIPanel)

  public:
    // "clickCancel", "clickClose" and "clickSure".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void clickCancel(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {}
};
